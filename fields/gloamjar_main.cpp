/*
 * Hands the gloamjar program record to pc::run_main and returns its result.
 */
#include "gloamjar.h"
int main() { return pc::run_main(gloamjar::program); }
