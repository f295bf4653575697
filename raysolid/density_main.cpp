/*
 * Runs the density viewer through pc::run_main and returns its result.
 */
#include "density.h"
int main() { return pc::run_main(raysolid_density::program); }
