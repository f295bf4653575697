/*
 * Runs the sinejulia program and returns run_main's result as exit status.
 */
#include "sinejulia.h"
int main() { return pc::run_main(sinejulia::program); }
