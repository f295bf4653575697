/*
 * Runs the three-box viewer through pc::run_main and returns its result.
 */
#include "boxes.h"
int main() { return pc::run_main(raysolid_boxes::program); }
