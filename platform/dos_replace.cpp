// Safe replacement: a new content goes to a temporary file in the same
// folder, which is renamed over the old file only once all of it is written.
#include "dos.h"

namespace pc::dos {

Fault open_output(std::string_view, File&) { return Fault::access_denied; }
Fault close(File& file) { file = File{}; return Fault::none; }
void abandon(File& file) { file = File{}; }
Fault replace_file(std::string_view, std::string_view) { return Fault::access_denied; }
void set_write_limit(int64_t) {}

}  // namespace pc::dos
