/*
 * Starts the picture-to-font converter through pc::run_main and returns its result.
 */
#include "quarmel.h"

int main() { return pc::run_main(quarmel::program); }
