/*
 * Runs the solvarde program and returns its result as exit status.
 */
#include "solvarde.h"

int main() { return pc::run_main(solvarde::program); }
