/*
 * Runs the firetunnel program and returns run_main's result as exit status.
 */
#include "firetunnel.h"
int main() { return pc::run_main(firetunnel::program); }
