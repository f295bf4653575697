/*
 * Hands vork::program to pc::run_main and returns the result as exit status.
 */
#include "vork.h"

int main() { return pc::run_main(vork::program); }
