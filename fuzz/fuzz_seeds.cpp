// Writes the fuzzers' seed corpora into a folder, one subfolder a target:
// valid files made by the suite's own writers, and the programs' own output
// of them where a program rewrites what it reads.
#include "samples.h"

#include "ferrow.h"
#include "solvarde.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace fs = std::filesystem;
using samples::Bytes;

namespace {

// A file of the source tree ("" when it is not there).
Bytes source_file(const std::string& name) {
    std::ifstream in(fs::path(SOURCE_DIR) / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Makes each seed in memory, running the programs where needed, before the first folder is
// created. The map then drives the writing: its keys name the folders, and the order within a list
// numbers the files.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    const Bytes small_font = samples::font_file("1.01", 1, 1), font = samples::font_file("1.00", 5, 4);
    const Bytes sheet = samples::sheet_picture();
    const Bytes save = samples::dune_save();
    // solvarde's copy of the save, with spice (its Ctrl letter found by trying all).
    std::string spice_script = "key Space\nline 1\nkey 1\n";
    // One of these 26 letters is the one asked for. The y must come after them all, as it answers
    // the spice question that follows.
    for (char c = 'A'; c <= 'Z'; ++c) spice_script += std::string("key Ctrl+") + c + "\n";
    Bytes slot_zero = samples::written_by(solvarde::program, spice_script + "key y\n", "DUNE2/_SAVE001.DAT", save,
                                          "DUNE2/_SAVE000.DAT");
    // An empty string means no slot 000 file was left; the corpus then gets the input save twice
    // rather than an empty seed.
    if (slot_zero.empty()) slot_zero = save;
    // 292 + 40 = 332 bytes, and 292 + 2044 = 2336 bytes.
    const Bytes base = samples::ufo_base(), large_base = samples::ufo_base(2044);
    // Input and output are the same file here, so a run that leaves it alone hands back the base
    // unchanged, not an empty string.
    const Bytes edited_base = samples::written_by(ferrow::program, "line\nline 1\nkey ]\nkey Esc\nkey y\nkey y\n",
                                                  "UFO/GAME_1/BASE.DAT", base, "UFO/GAME_1/BASE.DAT");

    // A plain literal ends at its first zero byte, so a seed that must hold one needs an explicit
    // length.
    const std::map<std::string, std::vector<Bytes>> corpora = {
        {"font_file", {small_font, font}},
        {"vork_font", {small_font, font}},
        {"stamplex_font", {small_font, font}},
        {"quarmel_picture", {sheet}},
        {"targa_load", {sheet, samples::true_colour_picture()}},
        {"solvarde_save", {save, slot_zero}},
        {"ferrow_base", {base, large_base, edited_base}},
        {"dos_names", {"C:\\Fonts\\round.fnt", "fonts/*.FNT", "..\\..\\README.TXT", "FONTS\\SUB\\", "A:\\X",
                       "*.*", "Fonts\\sub\\A.B", "CD..", "C:NAME.TXT"}},
        {"line_input", {"12.5\r\"a, b\"\r-3\r", "1e40\r40000\r7\r\r", "abc\x08\x08x\r32767.5\r.5e-3\rend\r"}},
        {"scroll_text", {source_file("scroller/data/GLIDREX.TXT"), "HELLO, WORLD!\x1a after the end",
                         Bytes(3100, 'A')}},
        {"scroll_font", {source_file("scroller/data/GLIDREX.FNT"), small_font, font}},
        {"mesh_file", {source_file("raysolid/data/sphere4.raw"), "3\n1\n2\n3\n-1\n0\n0.5\n1e30\n-2\n4\n",
                       "251\n1\n"}},
        {"script", {"key Esc\nwait input\n", "time 23:59:59.99\ntype hello\nline world\nmouse 639 199\nclick left\n",
                    "key Ctrl+Alt+Del\nkey 0x011B\nwait 3 frames\nwait 2 keytests\nwait 5 ms\nbreak\n",
                    "press right\nrelease right\ncapture shot\n# note\n\nkey Shift+F12\nkey Pad7\n"}},
    };
    for (const auto& [target, seeds] : corpora) {
        const fs::path folder = fs::path(argv[1]) / target;
        // An existing folder is no error: a second run overwrites seed0, seed1 and so on, and
        // leaves files of other names alone.
        fs::create_directories(folder);
        for (size_t i = 0; i < seeds.size(); ++i) {
            std::ofstream out(folder / ("seed" + std::to_string(i)), std::ios::binary);
            // Writes size() bytes, so zero bytes inside a seed do not cut it short.
            out << seeds[i];
        }
    }
    return 0;
}
