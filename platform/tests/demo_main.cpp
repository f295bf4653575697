/*
 * Hands the demo program to the platform's runner and returns its status.
 */
#include "demo.h"
int main() { return pc::run_main(demo::program); }
