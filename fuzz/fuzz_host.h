// What the fuzz targets share: a scratch folder as drive C: that holds the
// input as a file, and a run of a program on the headless host in it.  A run
// that reaches the frame cap is a hang and ends the fuzzer with a finding.
#pragma once

#include "headless.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz_host {

// The scratch folder (made once per process), emptied.
const std::string& fresh_folder();
// Writes `size` bytes as `name` (may hold a folder: "DUNE2/_SAVE001.DAT").
void put(const std::string& name, const uint8_t* data, size_t size);
void put(const std::string& name, const std::string& bytes);

// Runs the program with the script in the scratch folder; aborts on the
// frame cap, so that libFuzzer keeps the input.
pc::headless::Result run(const pc::Program& program, const std::string& script, uint64_t frame_cap = 20000);

// A probe program: runs `body` as the program named `name`.
pc::headless::Result run_body(const char* name, void (*body)(), const std::string& script = "",
                              uint64_t frame_cap = 20000);

// One script step per byte: the byte as a raw key word (character code,
// scan code 0).
std::string keys_of(const uint8_t* data, size_t size);

}  // namespace fuzz_host
