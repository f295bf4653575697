/*
 * Runs the turning-cube viewer through pc::run_main and returns its result.
 */
#include "cube.h"
int main() { return pc::run_main(raysolid_cube::program); }
