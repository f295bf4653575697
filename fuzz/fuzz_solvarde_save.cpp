// solvarde whole on a Dune II save: a unit edited, the others passed, every
// Ctrl letter offered at the confirmation, spice on.  A save it finishes
// is copied into slot 000 at its full length.
#include "fuzz_host.h"
#include "solvarde.h"

#include <cstdlib>
#include <filesystem>

namespace {

std::string session() {
    std::string script = "key Space\nline 1\nkey 3\nkey j\nkey 5\nline 300\nkey 4\nkey c\nkey 6\nline -2\n";
    for (int i = 0; i < 30; ++i) script += "key 1\n";
    for (char letter = 'A'; letter <= 'Z'; ++letter) script += std::string("key Ctrl+") + letter + "\n";
    return script + "key y\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string script = session();
    const std::string& folder = fuzz_host::fresh_folder();
    fuzz_host::put("DUNE2/_SAVE001.DAT", data, size);
    const auto r = fuzz_host::run(solvarde::program, script);
    if (r.status == 0 && std::filesystem::file_size(folder + "/DUNE2/_SAVE000.DAT") != size) std::abort();
    return 0;
}
