/*
 * Filters log lines by level and sends each one that passes to the active capture or, without one,
 * to standard error, and also to the log file if one is open. The settings live in a single state
 * object, built on first use, that write consults for every line.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine::log {
namespace {

struct state {
    level min_level = level::info;
    bool to_stderr = true;
    std::ofstream file;
    capture* active_capture = nullptr;
};

state& current() {
    static state s;
    return s;
}

const char* tag(level lvl) {
    switch (lvl) {
        case level::debug:
            return "debug";
        case level::info:
            return "info";
        case level::warning:
            return "warning";
        case level::error:
            return "error";
    }
    return "?";
}

}  // namespace

void write(level lvl, std::string_view line) {
    auto& s = current();
    if (lvl < s.min_level) return;
    if (s.active_capture) {
        s.active_capture->m_entries.push_back({lvl, std::string(line)});
    } else if (s.to_stderr) {
        std::cerr << '[' << tag(lvl) << "] " << line << '\n';
    }
    if (s.file.is_open()) {
        s.file << '[' << tag(lvl) << "] " << line << '\n';
        // Flushed line by line, so what was logged last is not left in the stream's buffer if the
        // process dies.
        s.file.flush();
    }
}

void set_level(level lvl) { current().min_level = lvl; }

bool parse_level(std::string_view text, level& out) {
    for (level l : {level::debug, level::info, level::warning, level::error}) {
        // Compared with the tags that write prints, so the match is exact: "Warning" fails and
        // leaves out untouched.
        if (text == tag(l)) {
            out = l;
            return true;
        }
    }
    return false;
}

bool open_file(const std::string& path) {
    auto& s = current();
    // Opening a stream that is already open fails, so the old file is closed first, and stays
    // closed if the new one cannot be opened.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void set_stderr(bool enabled) { current().to_stderr = enabled; }

// Captures nest: the newest takes the lines and its destructor reinstates the previous one, so
// they must end in reverse order of creation.
capture::capture() : m_previous(current().active_capture) { current().active_capture = this; }
capture::~capture() { current().active_capture = m_previous; }

std::vector<std::string> capture::lines() const {
    std::vector<std::string> out;
    out.reserve(m_entries.size());
    for (const auto& e : m_entries) out.push_back(e.text);
    return out;
}

bool capture::contains(std::string_view text) const {
    for (const auto& e : m_entries)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine::log
