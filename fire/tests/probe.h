// Runs a few lines of program code on the headless host, as a program with
// the Pascal-style console would.
#pragma once

#include "headless.h"

#include <functional>
#include <string>

namespace probe {

inline std::function<void()> body;
inline void run_body() { body(); }
inline const pc::Program kProbe{"probe", run_body, true};

inline pc::headless::Result run(std::function<void()> code, const std::string& script = "") {
    body = std::move(code);
    return pc::headless::run(kProbe, script);
}

}  // namespace probe
