// The command processor's DIR and CD.  No host shell is ever started.
#include "dos.h"
#include "pc.h"

namespace pc::dos {

void run_command(std::string_view) { pc::dos_write(1, "Bad command or file name\r\n"); }

}  // namespace pc::dos
