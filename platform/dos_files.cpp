// DOS files: path mapping, the open modes, raw reads and writes, the text
// reader, and the mapping of faults onto both runtimes' error numbers.
#include "dos.h"
#include "machine.h"

namespace pc::dos {

int named_error_number(Fault) { return 0; }
int runtime_error_number(Fault) { return 0; }
const char* error_name(int) { return "Unprintable error"; }
Fault host_path(std::string_view, std::string& path) { path.clear(); return Fault::bad_file_name; }
std::string current_folder() { return "C:\\"; }
Fault open_binary(std::string_view, File&) { return Fault::file_not_found; }
Fault open_input(std::string_view, File&) { return Fault::file_not_found; }
Fault read(File, void*, size_t, size_t& got) { got = 0; return Fault::none; }
bool eof(File) { return true; }
Fault write(File, const void*, size_t) { return Fault::write_error; }
Fault write_byte(File, uint8_t) { return Fault::write_error; }
bool text_eof(File) { return true; }
uint8_t text_read_char(File) { return 26; }
double text_read_real(File, Fault& fault) { fault = Fault::none; return 0; }
int32_t text_read_integer(File, Fault& fault) { fault = Fault::none; return 0; }
void text_skip_line(File) {}

}  // namespace pc::dos
