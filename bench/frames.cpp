// bench_frames: runs graphics programs headless and unpaced (virtual time
// only; the retrace wait costs no real time) for a number of frames, from a
// fixed start time (so a clock-seeded program draws the same picture every
// run) and a scripted window size, and reports the median time per frame
// and, for the ray casters, ray-triangle tests per second.
//
//   bench_frames [--frames N] [--runs R] [program...]
#include "headless.h"

#include "blockwalk.h"
#include "bands.h"
#include "boxes.h"
#include "cube.h"
#include "density.h"
#include "fast_trace.h"
#include "firetunnel.h"
#include "sinefire.h"
#include "sinejulia.h"
#include "gloamjar.h"
#include "mesh.h"
#include "murkbeads.h"
#include "raycast.h"
#include "scroller.h"
#include "trishade.h"
#include "viewer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

struct WindowSize {
    const char* label;
    std::string setup;                   // script lines that bring the window to this size
};

struct Entry {
    const char* name;
    const pc::Program* program;
    std::vector<WindowSize> sizes;
    // Frames the last run drew; nullptr counts display periods.
    uint64_t (*frames_drawn)(const pc::headless::Result&) = nullptr;
    // Ray-triangle tests of one frame of the last run; nullptr for a program
    // that casts no rays.
    uint64_t (*ray_tests_per_frame)() = nullptr;
    const char* end = "key Esc\n";       // the script line that ends the program
    // A program with a fast path besides its plain one: both are measured.
    bool* fast_path = nullptr;
    // What the run's length counts: display periods, or key tests for a
    // program that draws a frame between two key tests and never waits.
    const char* wait_unit = "frames";
    // The folder of the source tree that the program starts in ("" for the
    // current one), for the data files it reads.
    const char* data_folder = "";
};

std::string repeat_key(const char* key, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += std::string("key ") + key + "\n";
    return s;
}

uint64_t viewer_frames(const pc::headless::Result&) { return viewer::view.frame_count; }

uint64_t viewer_ray_tests() {
    const int w = std::max<int>(viewer::view.window_width, 0), h = std::max<int>(viewer::view.window_height, 0);
    return uint64_t(w) * uint64_t(h) * uint64_t(raycast::mesh.triangle_count);
}

// blockwalk draws a frame per key: a fixed walk of 300 keys, one a display
// period, through and around the world, ending with Esc.
std::string blockwalk_walk() {
    const std::pair<const char*, int> legs[] = {{"Up", 60}, {"Left", 16}, {"Up", 40}, {"PgUp", 8},
                                                {"Right", 40}, {"Down", 50}, {"PgDn", 6}, {"Left", 80}};
    std::string s = "key Space\n";
    for (const auto& [key, times] : legs)
        for (int i = 0; i < times; ++i) s += std::string("wait 1 frames\nkey ") + key + "\n";
    return s + "wait 1 frames\nkey Esc\n";
}

uint64_t blockwalk_frames(const pc::headless::Result& result) {
    uint64_t frames = 0;
    for (size_t at = result.out.find("\b\b\b"); at != std::string::npos; at = result.out.find("\b\b\b", at + 3))
        ++frames;
    return frames;
}

// The fire effects count their own frames: several fit in a display period.
uint64_t firetunnel_frames(const pc::headless::Result&) { return firetunnel::tunnel.frame_counter / 2; }
uint64_t sinefire_frames(const pc::headless::Result&) { return uint16_t(sinefire::sine.frame_counter - 959); }

// sinejulia ends by itself after three passes; a "frame" is a whole pass.
uint64_t sinejulia_passes(const pc::headless::Result& result) {
    return result.screen.find("TKV97") != std::string::npos ? 3 : 0;
}

// One key test a frame (the scrollers: twice at the end of a pass).
uint64_t polled_frames(const pc::headless::Result& result) { return result.key_tests; }

const std::vector<Entry>& programs() {
    static const std::vector<Entry> entries = {
        {"raysolid_boxes", &raysolid_boxes::program,
         {{"start 49x42", ""}, {"largest 231x198", repeat_key("+", 26)}},
         viewer_frames, viewer_ray_tests, "key Esc\n", &raysolid_boxes::fast_path},
        {"raysolid_cube", &raysolid_cube::program,
         {{"start 42x36", ""}, {"largest 224x192", repeat_key("+", 26)}},
         viewer_frames, viewer_ray_tests, "key Esc\n", &raysolid_cube::fast_path},
        {"raysolid_bands", &raysolid_bands::program,
         {{"start 49x42", ""}, {"largest 231x198", repeat_key("+", 26)}},
         viewer_frames, viewer_ray_tests, "key Esc\n", &raysolid_bands::fast_path},
        {"raysolid_density", &raysolid_density::program,
         {{"start 49x42", ""}, {"largest 231x198", repeat_key("+", 26)}},
         viewer_frames, viewer_ray_tests, "key Esc\n", &raysolid_density::fast_path},
        {"raysolid_mesh", &raysolid_mesh::program,
         {{"start 28x24", ""}, {"largest 231x198", repeat_key("+", 29)}},
         viewer_frames, viewer_ray_tests, "key Esc\n", &raysolid_mesh::fast_path, "frames", "raysolid/data"},
        {"blockwalk", &blockwalk::program, {{"walk 301 frames", blockwalk_walk()}}, blockwalk_frames, nullptr, ""},
        {"firetunnel", &firetunnel::program, {{"delay 5 ms", "key Space\n"}}, firetunnel_frames},
        {"sinefire", &sinefire::program,
         {{"radial", "key Space\n"}, {"linear", "key Space\nwait 2 keytests\nkey m\n"}}, sinefire_frames},
        {"sinejulia", &sinejulia::program, {{"whole pass", "wait 200000 keytests\n"}}, sinejulia_passes, nullptr, ""},
        {"gloamjar", &gloamjar::program, {{"screen 0", "key Space\n"}, {"screen 7", "key Space\n" + repeat_key("Space", 7)}},
         polled_frames, nullptr, "key Esc\n", nullptr, "keytests"},
        {"murkbeads", &murkbeads::program, {{"window 24x40", ""}}, polled_frames, nullptr, "key Esc\n", nullptr,
         "keytests"},
        // The scrollers' sample text and font, the full effect (moving wave, trails erased).
        {"glidrex", &scroller::glidrex, {{"sample, fast", "key y\n"}}, polled_frames, nullptr, "key x\n", nullptr,
         "keytests", "scroller/data"},
        {"trimvell", &scroller::trimvell, {{"sample, fast", "key y\n"}}, polled_frames, nullptr, "key x\n", nullptr,
         "keytests", "scroller/data"},
        {"trishade", &trishade::program, {{"terrain", ""}}, polled_frames, nullptr, "key Esc\n", nullptr,
         "keytests"},
    };
    return entries;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Prints one line and returns its median time per frame; a fast path's line
// also gives how many times faster than the plain path (`plain_ms`) it is.
double measure(const Entry& entry, const WindowSize& size, const char* path, int frames, int runs,
               double plain_ms = 0) {
    const std::string script = "time 12:00:00.00\n" + size.setup + "wait " + std::to_string(frames) + " " +
                               entry.wait_unit + "\n" + entry.end;
    std::vector<double> frame_ms, tests_per_second;
    uint64_t drawn = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        pc::headless::Options options;
        options.script = script;
        if (*entry.data_folder) options.start_folder = std::string(SOURCE_DIR) + "/" + entry.data_folder;
        const pc::headless::Result result = pc::headless::run(*entry.program, options);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (result.status != 0) {
            std::fprintf(stderr, "%s: ended with status %d\n%s", entry.name, result.status, result.err.c_str());
            std::exit(1);
        }
        drawn = entry.frames_drawn ? entry.frames_drawn(result) : result.frames;
        if (drawn == 0) drawn = 1;
        frame_ms.push_back(seconds * 1000.0 / double(drawn));
        if (entry.ray_tests_per_frame)
            tests_per_second.push_back(double(entry.ray_tests_per_frame()) * double(drawn) / seconds);
    }
    std::printf("%-16s %-16s %-5s %6llu frames %9.4f ms/frame", entry.name, size.label, path,
                static_cast<unsigned long long>(drawn), median(frame_ms));
    if (!tests_per_second.empty()) std::printf("  %8.2f M ray-triangle tests/s", median(tests_per_second) / 1e6);
    if (plain_ms > 0) std::printf("  %6.1fx plain", plain_ms / median(frame_ms));
    std::printf("\n");
    return median(frame_ms);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300, runs = 5;
    std::vector<std::string> chosen;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (argv[i][0] == '-') {
            std::fprintf(stderr, "usage: bench_frames [--frames N] [--runs R] [program...]\n");
            return 2;
        } else chosen.push_back(argv[i]);
    }
    std::printf("median of %d runs of %d frames each, headless and unpaced, on %u cores (fast paths on %d threads)\n",
                runs, frames, std::thread::hardware_concurrency(), fast_trace::pool_threads());
    for (const Entry& entry : programs()) {
        if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), entry.name) == chosen.end()) continue;
        for (const WindowSize& size : entry.sizes) {
            if (!entry.fast_path) {
                measure(entry, size, "", frames, runs);
                continue;
            }
            *entry.fast_path = false;
            const double plain_ms = measure(entry, size, "plain", frames, runs);
            *entry.fast_path = true;
            measure(entry, size, "fast", frames, runs, plain_ms);
        }
    }
    return 0;
}
