// The DOS names of the platform: a path as typed, DIR with a pattern and
// CD, in a start folder of a few files and a subfolder.  A name that
// resolves stays inside its drive's folder.
#include "dos.h"
#include "fuzz_host.h"
#include "machine.h"

#include <cstdlib>
#include <string>

namespace {

std::string g_name;

void inside_drive(const std::string& typed) {
    std::string path;
    if (pc::dos::host_path(typed, path) != pc::dos::Fault::none) return;
    const std::string& root = pc::start_folder();
    if (path.compare(0, root.size(), root) != 0 || (path.size() > root.size() && path[root.size()] != '/'))
        std::abort();
}

void use_names() {
    inside_drive(g_name);
    pc::dos::File file;
    if (pc::dos::open_input(g_name, file) == pc::dos::Fault::none) pc::dos::close(file);
    pc::dos::run_command("DIR " + g_name);
    pc::dos::run_command("dir" + g_name);
    pc::dos::run_command("CD " + g_name);
    inside_drive("..\\..\\X");
    pc::dos::run_command("CD");
    pc::dos::run_command(g_name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_host::fresh_folder();
    fuzz_host::put("Fonts/ROUND.FNT", "font");
    fuzz_host::put("Fonts/sub/a.b", "x");
    fuzz_host::put("README.TXT", "text");
    g_name.assign(reinterpret_cast<const char*>(data), size);
    fuzz_host::run_body("vork", use_names);
    return 0;
}
