/*
 * Runs the ferrow program and returns its result as exit status.
 */
#include "ferrow.h"

int main() { return pc::run_main(ferrow::program); }
