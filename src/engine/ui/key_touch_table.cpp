/*
 * Loads rows of a key and an object path from CSV text and finds a row's shown rect on request.
 * set_table replaces the rows together with a parallel list of flags for paths already logged as
 * missing. Enabling the component adds it to the pointer dispatch and disabling removes it; in
 * between, the dispatch reads the rows and asks for their rects.
 */
#include "engine/ui/key_touch_table.h"

#include "engine/assets/asset_db.h"
#include "engine/assets/csv_parser.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/ui/pointer_dispatch.h"
#include "engine/ui/rect.h"

namespace engine {

static const register_component<key_touch_table> registration{"key_touch_table"};

bool parse_key_touch_rows(std::string_view text, std::string_view source_name,
                          std::vector<key_touch_table::row>& rows, std::string& error) {
    csv_rows cells;
    csv_error bad;
    std::vector<int> lines;
    const auto fail = [&](int row, int column, int line, const std::string& reason) {
        error = std::string(source_name) + " row " + std::to_string(row) + " column " +
                std::to_string(column) + " (line " + std::to_string(line) + "): " + reason;
        return false;
    };
    if (!parse_csv(text, cells, bad, &lines)) return fail(bad.row, bad.column, bad.line, bad.what);
    if (cells.empty() || cells[0] != std::vector<std::string>{"key", "path"})
        return fail(0, 0, 1, "the header must be \"key,path\"");
    // Rows gather here and are moved out only at the end, so a failure at any row leaves the
    // caller's rows as they were.
    std::vector<key_touch_table::row> read;
    for (std::size_t r = 1; r < cells.size(); ++r) {
        const auto& row = cells[r];
        const int at = static_cast<int>(r);
        if (row.size() != 2) return fail(at, 0, lines[r], "a row has a key and a path");
        const std::optional<key> k = parse_key(row[0]);
        if (!k) return fail(at, 0, lines[r], "unknown key '" + row[0] + "'");
        if (row[1].empty()) return fail(at, 1, csv_cell_line(row, lines[r], 1), "the path is empty");
        read.push_back({*k, row[1]});
    }
    rows = std::move(read);
    return true;
}

void key_touch_table::set_table(const std::string& asset_path) {
    m_table = asset_path;
    // Emptied first because the parser does not touch the rows on failure: the old table's keys
    // would otherwise go on working under the new path.
    m_rows.clear();
    std::string error;
    const std::optional<std::string> text = get_world().service<asset_db>().read_text(asset_path);
    if (!text)
        log::error("key touch table " + asset_path + ": no such asset");
    else if (!parse_key_touch_rows(*text, asset_path, m_rows, error))
        log::error("key touch table " + error);
    // Sized to the rows, as shown_rect indexes it by row; starting from false lets a newly set
    // table log its own missing paths.
    m_missing_logged.assign(m_rows.size(), false);
}

rect* key_touch_table::shown_rect(std::size_t row_index) {
    const row& r = m_rows.at(row_index);
    // Looked up at each call, so an object added at the path later is found.
    const object* target = owner().find(r.path);
    rect* shown = target ? target->get_component<rect>() : nullptr;
    // Only a missing rect is logged; one that exists but is hidden gives null silently.
    if (!shown && !m_missing_logged[row_index]) {
        m_missing_logged[row_index] = true;
        log::error("key touch table " + m_table + ": no rect at '" + r.path + "' under " + owner().path());
    }
    return shown && shown->is_active_and_enabled() ? shown : nullptr;
}

void key_touch_table::on_enable() { get_world().service<pointer_dispatch>().add(*this); }

void key_touch_table::on_disable() {
    if (auto* dispatch = get_world().find_service<pointer_dispatch>()) dispatch->remove(*this);
}

}  // namespace engine
