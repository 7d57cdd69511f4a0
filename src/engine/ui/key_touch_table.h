#pragma once
// Keys that stand in for fingers: while the table is shown, holding a row's key is a finger held
// on the centre of the rect at the row's path (from the table's object), handed to the pointer
// dispatch like any other. A rect that is hidden or missing when the key goes down gets nothing.
// The table asset is comma-separated text with the header "key,path" and a row per key:
//   key,path
//   f1,skills/0
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/input/input.h"

namespace engine {

class rect;

class key_touch_table : public component {
public:
    static void describe(fields<key_touch_table>& f) {
        f("m_table", &key_touch_table::table_path, &key_touch_table::set_table);
    }

    struct row {
        key k = key::space;
        std::string path;
    };

    const std::string& table_path() const { return m_table; }
    // Reads the table asset. A table that cannot be read is logged naming the file, row and
    // column, and leaves no rows.
    void set_table(const std::string& asset_path);
    const std::vector<row>& rows() const { return m_rows; }
    // The shown rect of a row; null (the path's absence logged once per row) otherwise.
    rect* shown_rect(std::size_t row_index);

    void on_enable() override;
    void on_disable() override;

private:
    std::string m_table;
    std::vector<row> m_rows;
    std::vector<bool> m_missing_logged;
};

// Reads table text as above; false with "<source> row R column C (line L): reason" (rows and
// columns counted from 0, the header being row 0; lines from 1).
bool parse_key_touch_rows(std::string_view text, std::string_view source_name,
                          std::vector<key_touch_table::row>& rows, std::string& error);

}  // namespace engine
