/*
 * Loads one table into a grid of text cells and converts cells to numbers or lists on demand.
 * Typed reads go through cell, which checks the bounds, and then through one number parser shared
 * with the free functions. A read never stops the caller: it returns a zero or empty value and
 * passes the cause to fail, which keeps only the first one until the next load. So a loader can
 * read many cells and test ok() once afterwards.
 */
#include "game/data/cvs.h"

#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "game/data/game_data.h"

namespace game {
namespace {

// Lives as long as the program because get returns a reference to it.
const std::string k_zero = "0";

std::string_view trim_spaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

template <class V>
bool parse_number(std::string_view text, V& out) {
    text = trim_spaces(text);
    // from_chars does not accept a leading plus, so one is dropped here. "+5" reads as 5, while
    // "+-5" keeps its plus and fails.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return false;
    V v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must fill the whole text and fit the type: "12a" and an int of 3000000000 both
    // fail, and `out` keeps its old value.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    // from_chars also accepts "inf" and "nan", which are refused here.
    if constexpr (std::is_floating_point_v<V>)
        if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

// "3|7" gives 3 and then 7. An empty item does not parse, so "3||7" and "3|" fail. Items found
// before the bad one stay in `out`, which is why the callers clear it. Spaces around a number are
// accepted, since parse_number trims each item.
template <class V>
bool split_numbers(std::string_view text, std::vector<V>& out, std::string& bad_item) {
    std::size_t start = 0;
    while (true) {
        const auto bar = text.find('|', start);
        const auto item =
            text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        V v{};
        if (!parse_number(item, v)) {
            bad_item = item;
            return false;
        }
        out.push_back(v);
        if (bar == std::string_view::npos) return true;
        start = bar + 1;
    }
}

}  // namespace

bool parse_table_int(std::string_view text, int& out) { return parse_number(text, out); }
bool parse_table_float(std::string_view text, float& out) { return parse_number(text, out); }

bool cvs::load(const std::string& file, std::string& error) {
    auto text = game_data::instance().get_asset_res(file);
    // A missing asset reads as no text, so the grid and the last failure are reset either way.
    if (!load_text(text ? std::string_view(text->bytes) : std::string_view(), file, error)) return false;
    if (!m_grid.empty()) return true;
    fail(-1, -1, text ? "the table is empty: it has no header row" : "table asset not found");
    error = m_error;
    return false;
}

bool cvs::load_text(std::string_view text, const std::string& file, std::string& error) {
    // The name is set and the old failure cleared before parsing, because record ignores a new
    // failure while m_error holds text.
    m_file = file;
    m_failure = {};
    m_error.clear();
    engine::csv_error bad;
    if (engine::parse_csv(text, m_grid, bad, &m_row_lines)) return true;
    // A failed parse may leave part of a grid, so both vectors are emptied together; line_of
    // indexes them with the same row number.
    m_grid.clear();
    m_row_lines.clear();
    record({m_file, bad.row, bad.column, bad.what, bad.line});
    error = m_error;
    return false;
}

int cvs::line_of(int y, int x) const {
    if (y < 0 || y >= get_length()) return -1;
    const auto row = static_cast<std::size_t>(y);
    return engine::csv_cell_line(m_grid[row], m_row_lines[row], x);
}

void cvs::fail(int y, int x, std::string_view cause) {
    record({m_file, y, x, std::string(cause), line_of(y, x)});
}

void cvs::record(table_error failure) {
    if (!m_error.empty()) return;
    m_failure = std::move(failure);
    m_error = m_failure.to_string();
}

const std::string* cvs::cell(int y, int x) {
    if (y < 0 || y >= get_length()) {
        fail(y, x, "no such row");
        return nullptr;
    }
    const auto& row = m_grid[static_cast<std::size_t>(y)];
    if (x < 0 || x >= static_cast<int>(row.size())) {
        fail(y, x, "the row has only " + std::to_string(row.size()) + " cells");
        return nullptr;
    }
    return &row[static_cast<std::size_t>(x)];
}

const std::string& cvs::get(int y, int x) {
    const std::string* c = cell(y, x);
    // A cell out of range also reads as "0", but cell has recorded the failure by then. The
    // reference may point into the grid, so it must not be kept across a load.
    return c == nullptr || c->empty() ? k_zero : *c;
}

int cvs::get_int(int y, int x) {
    int v = 0;
    const std::string& text = get(y, x);
    // An empty cell arrives here as "0" and parses; a cell holding only spaces is not empty and
    // fails.
    if (!parse_number(text, v)) fail(y, x, "'" + text + "' is not an integer");
    return v;
}

float cvs::get_float(int y, int x) {
    float v = 0.0f;
    const std::string& text = get(y, x);
    if (!parse_number(text, v)) fail(y, x, "'" + text + "' is not a number");
    return v;
}

std::vector<int> cvs::get_ints(int y, int x) {
    std::vector<int> out;
    const std::string* c = cell(y, x);
    if (c == nullptr || c->empty()) return out;
    std::string bad;
    if (!split_numbers(*c, out, bad)) {
        // Logged for each bad list, even when an earlier failure keeps fail from recording this
        // one.
        engine::log::error("第" + std::to_string(y) + "行第" + std::to_string(x) + "列");
        fail(y, x, "list item '" + bad + "' is not an integer");
        out.clear();
    }
    return out;
}

std::vector<float> cvs::get_floats(int y, int x) {
    std::vector<float> out;
    const std::string* c = cell(y, x);
    if (c == nullptr || c->empty()) return out;
    std::string bad;
    if (!split_numbers(*c, out, bad)) {
        fail(y, x, "list item '" + bad + "' is not a number");
        out.clear();
    }
    return out;
}

// Text items are kept exactly as written: "a||b" gives "a", "" and "b", and "a|" gives "a" and "".
std::vector<std::string> cvs::gets(int y, int x) {
    std::vector<std::string> out;
    const std::string* c = cell(y, x);
    if (c == nullptr || c->empty()) return out;
    std::string_view text = *c;
    std::size_t start = 0;
    while (true) {
        const auto bar = text.find('|', start);
        if (bar == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, bar - start));
        start = bar + 1;
    }
}

}  // namespace game
