/*
 * Starts the raysolid_bands program and returns pc::run_main's result as exit code.
 */
#include "bands.h"
int main() { return pc::run_main(raysolid_bands::program); }
