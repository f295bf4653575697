/*
 * Gives the fuzz targets a private temporary folder and runs a program in it without a screen. A
 * target empties the folder with fresh_folder, places its input with put, then calls run, or
 * run_body for a bare function. The folder and the body pointer are shared by the whole process,
 * so runs must follow one another, not overlap.
 */
#include "fuzz_host.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fuzz_host {

namespace fs = std::filesystem;

namespace {

// Made on first use, removed when the process ends (kept alive until then).
const std::string& folder() {
    // The static initialiser runs once, so later calls return the same folder.
    static const std::string* path = [] {
        // In memory where the host has it: each run writes, syncs and removes files.
        std::error_code none;
        const fs::path base = fs::is_directory("/dev/shm", none) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "fuzzhost.XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer.
        if (!::mkdtemp(pattern.data())) std::abort();
        // Never deleted, so the exit handler can still read the path while static objects are
        // being destroyed.
        auto* made = new std::string(pattern);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(*path, ignored);
        });
        return made;
    }();
    return *path;
}

// A program's entry takes no argument, so the function to run is handed over through this pointer.
void (*g_body)() = nullptr;
void body_entry() { g_body(); }

}  // namespace

const std::string& fresh_folder() {
    const std::string& path = folder();
    std::error_code ignored;
    // Owner rights come back first: a run may have taken them away, and the clearing below ignores
    // errors, so old files would stay unnoticed.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (const auto& e : fs::directory_iterator(path, ignored)) fs::remove_all(e.path(), ignored);
    return path;
}

// Makes the parent folders and replaces a file of the same name; size 0 leaves an empty file.
void put(const std::string& name, const uint8_t* data, size_t size) {
    const fs::path path = fs::path(folder()) / name;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

void put(const std::string& name, const std::string& bytes) {
    put(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

pc::headless::Result run(const pc::Program& program, const std::string& script, uint64_t frame_cap) {
    pc::headless::Options options;
    options.script = script;
    options.start_folder = folder();
    options.frame_cap = frame_cap;
    pc::headless::Result r = pc::headless::run(program, options);
    // Status 124 marks a run stopped at the frame cap. Aborting makes the fuzzer record the input
    // as a crash; other statuses go back to the caller.
    if (r.status == 124) {
        std::fprintf(stderr, "fuzz: %s reached the frame cap (a hang)\n%s\n", program.name, r.err.c_str());
        std::abort();
    }
    return r;
}

pc::headless::Result run_body(const char* name, void (*body)(), const std::string& script, uint64_t frame_cap) {
    g_body = body;
    static pc::Program probe;
    probe = pc::Program{name, body_entry, false};
    return run(probe, script, frame_cap);
}

// Each byte becomes one script line, so 0x41 gives "key 0x0041". No bytes give an empty script.
std::string keys_of(const uint8_t* data, size_t size) {
    std::string script;
    char step[24];
    for (size_t i = 0; i < size; ++i) {
        std::snprintf(step, sizeof step, "key 0x%04X\n", unsigned(data[i]));
        script += step;
    }
    return script;
}

}  // namespace fuzz_host
