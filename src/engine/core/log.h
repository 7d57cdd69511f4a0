#pragma once
// The log: lines go to standard error and to a log file; tests capture them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class level { debug = 0, info = 1, warning = 2, error = 3 };

void write(level lvl, std::string_view line);
inline void debug(std::string_view line) { write(level::debug, line); }
inline void info(std::string_view line) { write(level::info, line); }
inline void warning(std::string_view line) { write(level::warning, line); }
inline void error(std::string_view line) { write(level::error, line); }

// Lines below this level are dropped everywhere.
void set_level(level lvl);
// Parses "debug", "info", "warning" or "error"; false for anything else.
bool parse_level(std::string_view text, level& out);
// Appends lines to this file from now on; empty closes it. False when it cannot be opened.
bool open_file(const std::string& path);
void set_stderr(bool enabled);

// Records every line written while it lives (for tests); also silences standard error.
class capture {
public:
    struct entry {
        level lvl;
        std::string text;
    };
    capture();
    ~capture();
    capture(const capture&) = delete;
    capture& operator=(const capture&) = delete;

    const std::vector<entry>& entries() const { return m_entries; }
    std::vector<std::string> lines() const;
    bool contains(std::string_view text) const;
    void clear() { m_entries.clear(); }

private:
    friend void write(level, std::string_view);
    std::vector<entry> m_entries;
    capture* m_previous;
};

}  // namespace engine::log
