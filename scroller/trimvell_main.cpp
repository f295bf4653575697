/*
 * Runs the trimvell program; what run_main returns becomes the process exit status.
 */
#include "scroller.h"
int main() { return pc::run_main(scroller::trimvell); }
