/*
 * Runs the glyph sheet program through pc::run_main and returns its result.
 */
#include "stamplex.h"

int main() { return pc::run_main(stamplex::program); }
