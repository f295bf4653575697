// Every file a program replaces, with the host failing at each write, sync,
// flush and rename of the replacement in turn: the old file stays byte for
// byte, no temporary file is left, and the program reports the failure.
#include "dos.h"
#include "dos_probe.h"
#include "fontfile.h"
#include "headless.h"
#include "samples.h"

#include "ferrow.h"
#include "quarmel.h"
#include "solvarde.h"
#include "stamplex.h"
#include "vork.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;
using dos_probe::TempFolder;
using pc::dos::HostStep;
using Bytes = std::string;

// Every entry below the folder, hidden ones too, one a line.
std::string listing(const TempFolder& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder.path))
        names.push_back(fs::relative(e.path(), folder.path).string());
    std::sort(names.begin(), names.end());
    std::string all;
    for (const auto& n : names) all += n + "\n";
    return all;
}

// The fault the next run is to meet, armed as the program starts.
struct Armed {
    const pc::Program* program = nullptr;
    HostStep step = HostStep::write;
    int64_t nth = 0;
    int error = 0;
} armed;

void armed_entry() {
    pc::dos::fail_host_step(armed.step, armed.nth, armed.error);
    armed.program->entry();
}

pc::headless::Result run(const TempFolder& folder, const pc::Program& program, const std::string& script) {
    armed.program = &program;
    static pc::Program wrapper;
    wrapper = pc::Program{program.name, armed_entry, program.crt_console};
    pc::headless::Options options;
    options.script = script;
    options.start_folder = folder.path.string();
    return pc::headless::run(wrapper, options);
}

std::string spaces(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += "key Space\n";
    return s;
}

constexpr char kOldText[] = "the old file\0\x1A\xFF kept whole";
const Bytes kOld(kOldText, sizeof kOldText - 1);

// What the screen and the error output say, as one text.
std::string shown(const pc::headless::Result& r) {
    std::string all = r.screen + "\n" + r.err;
    for (const auto& c : r.captures) all += "\n" + c.screen;
    return all;
}

// The named error report of the font tools and ferrow, with its number.
void expect_named_report(const pc::headless::Result& r, const char* module, int error) {
    const bool full = error == ENOSPC;
    const std::string name = full ? "Disk full" : "Device I/O error";
    EXPECT_NE(shown(r).find(name + " in module " + module), std::string::npos) << shown(r);
    EXPECT_EQ(r.status, full ? 61 : 57) << shown(r);
}

// solvarde up to its unit screen, the one unit passed, then the Ctrl letter
// it asks for (found by a first run that stops at the question) and no spice.
std::string solvarde_script(const std::function<void(const TempFolder&)>& setup) {
    const std::string start = "key Space\nline 1\nwait input\nkey Space\nwait input\n";
    TempFolder f;
    setup(f);
    armed = {};
    const auto first = run(f, solvarde::program, start);
    const size_t at = first.screen.find("Please press <CTRL-");
    EXPECT_NE(at, std::string::npos) << first.screen;
    if (at == std::string::npos) return start;
    return start + "key Ctrl+" + first.screen[at + 19] + "\nkey n\n";
}

struct Scenario {
    const char* what;
    const pc::Program* program;
    std::function<void(const TempFolder&)> setup;   // inputs and the old file
    std::string script;
    std::string target;
    std::function<void(const pc::headless::Result&, int error)> reported;
};

void vork_reports(const pc::headless::Result& r, int) {
    EXPECT_NE(shown(r).find("Error saving!  Press a key."), std::string::npos) << shown(r);
    EXPECT_EQ(r.status, 0) << "the editor goes on after a failed save";
}

const std::string kVorkNewFont = "key Space\nkey n\nline\nline\nwait input\n";
const std::string kVorkEnd = "wait input\ncapture after\nkey F10\nwait input\nkey F10\n";

std::vector<Scenario> scenarios() {
    const Bytes sheet = samples::sheet_picture();
    const auto dune = [](const TempFolder& f) {
        f.put("DUNE2/_SAVE001.DAT", samples::dune_save());
        f.put("DUNE2/_SAVE000.DAT", kOld);
    };
    return {
        {"vork F3", &vork::program, [](const TempFolder& f) { f.put("old.fnt", kOld); },
         kVorkNewFont + "key F3\nline old.fnt\n" + kVorkEnd, "old.fnt", vork_reports},
        {"vork F4", &vork::program, [](const TempFolder& f) { f.put("old.fnt", samples::font_file("1.00")); },
         "key Space\nkey l\nwait input\nline old.fnt\nwait input\nkey F4\n" + kVorkEnd, "old.fnt", vork_reports},
        {"vork &", &vork::program, [](const TempFolder& f) { f.put("pic.tga", kOld); },
         kVorkNewFont + "key &\nline pic.tga\n" + kVorkEnd, "pic.tga", vork_reports},
        {"stamplex", &stamplex::program,
         [](const TempFolder& f) {
             f.put("font.fnt", samples::font_file("1.01"));
             f.put("stamplex.tga", kOld);
         },
         "line font.fnt\nwait input\nkey Space\n", "stamplex.tga",
         [](const pc::headless::Result& r, int e) { expect_named_report(r, "STAMPLEX", e); }},
        {"quarmel", &quarmel::program,
         [sheet](const TempFolder& f) {
             f.put("sheet.tga", sheet);
             f.put("sheet.FNT", kOld);
         },
         "line sheet\n" + spaces(64) + "wait input\nkey Space\n", "sheet.FNT",
         [](const pc::headless::Result& r, int e) { expect_named_report(r, "QUARMEL", e); }},
        {"solvarde", &solvarde::program, dune, solvarde_script(dune), "DUNE2/_SAVE000.DAT",
         [](const pc::headless::Result& r, int e) {
             const std::string number = e == ENOSPC ? "61" : "57";
             EXPECT_NE(shown(r).find("AN ERROR OCCURED!"), std::string::npos) << shown(r);
             EXPECT_NE(shown(r).find("ERROR #:  " + number + " "), std::string::npos) << shown(r);
             EXPECT_EQ(r.status, std::stoi(number));
         }},
        {"ferrow", &ferrow::program,
         [](const TempFolder& f) { f.put("UFO/GAME_1/BASE.DAT", samples::ufo_base()); },
         "line\nline 1\nkey +\nkey Esc\nkey y\nkey y\nwait input\nkey Space\n", "UFO/GAME_1/BASE.DAT",
         [](const pc::headless::Result& r, int e) { expect_named_report(r, "FERROW", e); }},
        {"Targa writer", &samples::picture_writer, [](const TempFolder& f) { f.put("data0003.tga", kOld); }, "",
         "data0003.tga", [](const pc::headless::Result&, int) {}},
    };
}

// The steps to fail of a kind the clean run made `count` of: all of a
// few, else the first two, one in the middle and the last two.
std::vector<int64_t> picks(int64_t count) {
    if (count <= 6) {
        std::vector<int64_t> all;
        for (int64_t n = 1; n <= count; ++n) all.push_back(n);
        return all;
    }
    return {1, 2, count / 2, count - 1, count};
}

class ReplaceFaults : public ::testing::TestWithParam<size_t> {};

TEST_P(ReplaceFaults, EachFailingStepKeepsTheOldFileAndIsReported) {
    const Scenario s = scenarios()[GetParam()];
    // The clean run replaces the file and counts the steps it takes.
    TempFolder clean;
    s.setup(clean);
    const Bytes before = clean.get(s.target);
    const std::string names = listing(clean);
    armed = {};
    const auto ok = run(clean, *s.program, s.script);
    ASSERT_EQ(ok.status, 0) << shown(ok);
    ASSERT_NE(clean.get(s.target), before) << "the clean run replaces the file";
    ASSERT_EQ(listing(clean), names);
    EXPECT_EQ(shown(ok).find("Error saving!"), std::string::npos);
    EXPECT_EQ(shown(ok).find(" in module "), std::string::npos);
    EXPECT_EQ(shown(ok).find("AN ERROR OCCURED!"), std::string::npos);

    int64_t counts[pc::dos::kHostStepKinds];
    for (int k = 0; k < pc::dos::kHostStepKinds; ++k) counts[k] = pc::dos::host_steps(HostStep(k));
    EXPECT_GE(counts[int(HostStep::write)], 1);
    for (HostStep step : {HostStep::sync, HostStep::flush, HostStep::rename}) EXPECT_EQ(counts[int(step)], 1);

    const char* kinds[] = {"write", "sync", "flush", "rename"};
    for (int k = 0; k < pc::dos::kHostStepKinds; ++k)
        for (int64_t nth : picks(counts[k])) {
            SCOPED_TRACE(std::string(kinds[k]) + " " + std::to_string(nth));
            TempFolder f;
            s.setup(f);
            const Bytes old = f.get(s.target);
            const std::string old_names = listing(f);
            const int error = HostStep(k) == HostStep::write ? ENOSPC : EIO;
            armed = {s.program, HostStep(k), nth, error};
            const auto r = run(f, *s.program, s.script);
            EXPECT_EQ(f.get(s.target), old);
            EXPECT_EQ(listing(f), old_names) << "no temporary file is left";
            s.reported(r, error);
        }
}

std::string scenario_name(const ::testing::TestParamInfo<size_t>& info) {
    static const char* const names[] = {"VorkF3", "VorkF4", "VorkTarga", "Stamplex",
                                        "Quarmel", "Solvarde", "Ferrow", "TargaWriter"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EveryReplacedFile, ReplaceFaults, ::testing::Range(size_t(0), size_t(8)), scenario_name);

}  // namespace
