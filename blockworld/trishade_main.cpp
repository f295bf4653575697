/*
 * Runs the trishade program; the process exits with run_main's result.
 */
#include "trishade.h"
int main() { return pc::run_main(trishade::program); }
