// Every program soaked in a long random stream of keys, typed text, lines,
// mouse moves and clicks (fixed seeds), in a start folder that holds the
// files it reads.  The program may end as it likes, but never at the frame
// cap (a hang), never with a temporary file left behind, and never writing
// outside its start folder.  Under the sanitizer build a memory fault or
// undefined behaviour ends the test binary.
//
// SOAK_STEPS and SOAK_ROUNDS (environment) make the soak longer.
#include "dos_probe.h"
#include "headless.h"
#include "samples.h"

#include "blockwalk.h"
#include "firetunnel.h"
#include "gloamjar.h"
#include "murkbeads.h"
#include "sinefire.h"
#include "sinejulia.h"
#include "trishade.h"
#include "boxes.h"
#include "ferrow.h"
#include "quarmel.h"
#include "scroller.h"
#include "solvarde.h"
#include "stamplex.h"
#include "vork.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

namespace {

namespace fs = std::filesystem;
using dos_probe::TempFolder;

int setting(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

const char* const kNamedKeys[] = {"Esc", "Enter", "Space", "Tab", "Backspace", "Up", "Down", "Left", "Right",
                                  "Home", "End", "PgUp", "PgDn", "Ins", "Del", "F1", "F2", "F3", "F4", "F5",
                                  "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Pad0", "Pad5", "Pad9"};
const char* const kModifiers[] = {"Shift+", "Ctrl+", "Alt+"};

std::string random_text(std::mt19937& rng, size_t most) {
    std::string text;
    for (size_t n = rng() % (most + 1); n > 0; --n) text += char(' ' + rng() % 95);
    return text;
}

// `steps` steps drawn from the seed; `words` are lines the program may
// take (names of its files, numbers it asks for).
std::string random_script(uint32_t seed, int steps, const std::vector<std::string>& words) {
    std::mt19937 rng(seed);
    std::string s;
    for (int i = 0; i < steps; ++i) {
        const unsigned r = rng() % 100;
        if (r < 40) {
            s += "key ";
            if (rng() % 5 == 0) s += kModifiers[rng() % 3];
            if (rng() % 2) s += kNamedKeys[rng() % std::size(kNamedKeys)];
            else s += char('!' + rng() % 94);
        } else if (r < 48) {
            s += "type " + random_text(rng, 12);
        } else if (r < 62) {
            s += "line " + (rng() % 3 && !words.empty() ? words[rng() % words.size()] : random_text(rng, 16));
        } else if (r < 72) {
            s += "mouse " + std::to_string(rng() % 640) + " " + std::to_string(rng() % 200);
        } else if (r < 80) {
            static const char* const buttons[] = {"click left", "click right", "press left", "release left",
                                                  "press right", "release right"};
            s += buttons[rng() % 6];
        } else if (r < 92) {
            s += "wait input";
        } else if (r < 96) {
            s += "wait " + std::to_string(1 + rng() % 20) + " frames";
        } else {
            s += "wait " + std::to_string(1 + rng() % 50) + " ms";
        }
        s += "\n";
    }
    return s;
}

// Every entry below a folder, one a line.
std::string listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder)) names.push_back(fs::relative(e.path(), folder));
    std::sort(names.begin(), names.end());
    std::string all;
    for (const auto& n : names) all += n + "\n";
    return all;
}

// A temporary file of a replacement: ".NAME.XXXXXX".
bool is_temporary(const fs::path& p) {
    const std::string name = p.filename().string();
    return name.size() > 8 && name[0] == '.' && name[name.size() - 7] == '.';
}

// The scrollers' text and font as the source tree has them.
void put_scroller_files(const TempFolder& f, const std::string& c) {
    for (const char* name : {"GLIDREX.TXT", "GLIDREX.FNT"}) {
        std::ifstream in(fs::path(SOURCE_DIR) / "scroller/data" / name, std::ios::binary);
        f.put(c + name, std::string(std::istreambuf_iterator<char>(in), {}));
    }
}

struct Soaked {
    const char* name;
    const pc::Program* program;
    std::function<void(const TempFolder&, const std::string& c)> setup;   // files below C/
    std::vector<std::string> words;
    std::string opening;    // steps that take the program past its first prompts
};

std::vector<Soaked> programs() {
    const auto none = [](const TempFolder&, const std::string&) {};
    return {
        {"vork", &vork::program,
         [](const TempFolder& f, const std::string& c) { f.put(c + "font.fnt", samples::font_file("1.01")); },
         {"font.fnt", "NEW", "new", "DIR", "DIR *.FNT", "CD ..", "CD \\", "CD", "other.fnt", "pic.tga", "", "7"},
         "key Space\nkey l\nline font.fnt\nwait input\n"},
        {"stamplex", &stamplex::program,
         [](const TempFolder& f, const std::string& c) { f.put(c + "font.fnt", samples::font_file("1.00", 5, 4)); },
         {"font.fnt", "FONT.FNT", "missing.fnt"}, "line font.fnt\n"},
        {"quarmel", &quarmel::program,
         [](const TempFolder& f, const std::string& c) { f.put(c + "sheet.tga", samples::sheet_picture()); },
         {"sheet", "SHEET.TGA", "other"}, "line sheet\n"},
        {"solvarde", &solvarde::program,
         [](const TempFolder& f, const std::string& c) { f.put(c + "DUNE2/_SAVE001.DAT", samples::dune_save()); },
         {"1", "001", "C:\\DUNE2", "DUNE2", "300", "-5", "17.5", "abc"}, "key Space\nline 1\n"},
        {"ferrow", &ferrow::program,
         [](const TempFolder& f, const std::string& c) {
             f.put(c + "UFO/GAME_1/BASE.DAT", samples::ufo_base());
             f.put(c + "UFO/GAME_2/BASE.DAT", samples::ufo_base(2044));
         },
         {"", "1", "2", "C:\\UFO", "UFO", "40000", "-1", "12.5", "1e9"}, "line\nline 1\n"},
        {"blockwalk", &blockwalk::program, none, {}, ""},
        {"raysolid_boxes", &raysolid_boxes::program, none, {}, ""},
        {"trishade", &trishade::program, none, {}, ""},
        {"gloamjar", &gloamjar::program, none, {}, ""},
        {"murkbeads", &murkbeads::program, none, {}, ""},
        {"firetunnel", &firetunnel::program, none, {}, ""},
        {"sinefire", &sinefire::program, none, {}, ""},
        {"sinejulia", &sinejulia::program, none, {}, ""},
        {"glidrex", &scroller::glidrex, put_scroller_files, {}, "wait 30 frames\n"},
        {"trimvell", &scroller::trimvell, put_scroller_files, {}, "key n\nwait 30 frames\n"},
    };
}

class Soak : public ::testing::TestWithParam<size_t> {};

TEST_P(Soak, ARandomStreamEndsNoWayButTheProgramsOwn) {
    const Soaked p = programs()[GetParam()];
    const int steps = setting("SOAK_STEPS", 1500), rounds = setting("SOAK_ROUNDS", 6);
    for (int round = 0; round < rounds; ++round) {
        const uint32_t seed = uint32_t(1000 * GetParam() + round + 1);
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The program starts in C/; a file beside that folder must stay as it is.
        TempFolder root;
        root.put("C/.keep", "");
        root.put("outside/file.dat", "not the program's");
        p.setup(root, "C/");
        fs::remove(root.path / "C/.keep");
        pc::headless::Options options;
        // Every other round begins with the opening, so the stream reaches
        // what lies past the first prompts as well as the prompts themselves.
        options.script = (round % 2 ? "" : p.opening) + random_script(seed, steps, p.words);
        options.start_folder = (root.path / "C").string();
        const auto r = pc::headless::run(*p.program, options);
        EXPECT_NE(r.status, 124) << "the frame cap: a hang\n" << r.err << r.screen;
        EXPECT_EQ(listing(root.path / "outside"), "file.dat\n");
        EXPECT_EQ(root.get("outside/file.dat"), "not the program's");
        std::vector<std::string> top;
        for (const auto& e : fs::directory_iterator(root.path)) top.push_back(e.path().filename());
        std::sort(top.begin(), top.end());
        EXPECT_EQ(top, (std::vector<std::string>{"C", "outside"}));
        for (const auto& e : fs::recursive_directory_iterator(root.path / "C"))
            EXPECT_FALSE(is_temporary(e.path())) << e.path();
    }
}

std::string program_name(const ::testing::TestParamInfo<size_t>& info) { return programs()[info.param].name; }

INSTANTIATE_TEST_SUITE_P(EveryProgram, Soak, ::testing::Range(size_t(0), programs().size()), program_name);

}  // namespace
