/*
 * Hands the murkbeads program record to pc::run_main and returns its result.
 */
#include "murkbeads.h"
int main() { return pc::run_main(murkbeads::program); }
