/*
 * Runs blockwalk through pc::run_main, whose result becomes the exit status.
 */
#include "blockwalk.h"
int main() { return pc::run_main(blockwalk::program); }
