// Runs a few statements as a program on the headless host.
#pragma once

#include "headless.h"

#include <functional>

namespace probe {

inline std::function<void()>& body() {
    static std::function<void()> b;
    return b;
}
inline void entry() { body()(); }
inline const pc::Program plain{"probe", entry, false};
inline const pc::Program crt{"probe", entry, true};

inline pc::headless::Result run(std::function<void()> statements, const std::string& script = "",
                                const pc::Program& program = plain) {
    body() = std::move(statements);
    return pc::headless::run(program, script);
}

}  // namespace probe
