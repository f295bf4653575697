/*
 * Runs the mesh viewer and returns pc::run_main's result as exit status.
 */
#include "mesh.h"
int main() { return pc::run_main(raysolid_mesh::program); }
