/*
 * Runs the sinefire program and returns run_main's result as exit status.
 */
#include "sinefire.h"
int main() { return pc::run_main(sinefire::program); }
