// ferrow whole on a BASE.DAT: a few quantities changed, then written back.
// Everything after the stores comes back as it was read.
#include "fuzz_host.h"
#include "ferrow.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string script =
        "line\nline 1\nkey +\nkey Enter\nline 1e9\nkey PgDn\nkey -\nkey Down\nkey +\nkey End\nkey +\nkey Esc\nkey y\nkey y\n";
    const std::string& folder = fuzz_host::fresh_folder();
    fuzz_host::put("UFO/GAME_1/BASE.DAT", data, size);
    const auto r = fuzz_host::run(ferrow::program, script);
    if (r.status != 0) return 0;
    std::ifstream in(folder + "/UFO/GAME_1/BASE.DAT", std::ios::binary);
    const std::string after{std::istreambuf_iterator<char>(in), {}};
    constexpr size_t kStores = 292;
    if (after.size() != size) std::abort();
    if (size > kStores && after.compare(kStores, std::string::npos,
                                        reinterpret_cast<const char*>(data) + kStores, size - kStores) != 0)
        std::abort();
    return 0;
}
