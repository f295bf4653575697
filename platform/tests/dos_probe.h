// Test fixtures of the DOS services: a probe program that runs a few
// statements on the headless host, in a temporary folder as drive C:.
#pragma once

#include "dos.h"
#include "probe.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace dos_probe {

// A fresh folder, removed with the fixture.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dostest.XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return (path / name).string(); }
    void put(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((path / name).parent_path());
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    std::string get(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool has(const std::string& name) const { return std::filesystem::exists(path / name); }
    // Names in the folder, in order, one a line.
    std::string names() const {
        std::vector<std::string> list;
        for (const auto& e : std::filesystem::directory_iterator(path)) list.push_back(e.path().filename().string());
        std::sort(list.begin(), list.end());
        std::string all;
        for (const auto& n : list) all += n + "\n";
        return all;
    }
};

inline pc::headless::Result run(const TempFolder& folder, std::function<void()> statements,
                                const std::string& script = "", bool crt = false) {
    probe::body() = std::move(statements);
    pc::headless::Options options;
    options.script = script;
    options.start_folder = folder.path.string();
    return pc::headless::run(crt ? probe::crt : probe::plain, options);
}

// The text of screen rows first..last, each with trailing blanks dropped.
inline std::string rows(const pc::headless::Snapshot& s, int first, int last) {
    std::string text;
    for (int r = first; r <= last; ++r) {
        std::string row = s.row_text(r);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        text += row + "\n";
    }
    return text;
}

}  // namespace dos_probe
