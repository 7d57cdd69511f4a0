/*
 * Keeps what the player has changed on one map: the names of dead units, used interacts and
 * stopped events, and a grid of dig cells. The constructor reads this state from the key-value
 * store, where it lies as one XML document under one key. Each new name or dig then asks for a
 * save, which rewrites the whole document at the store's commit. load and text are the two halves
 * of that format and must change together.
 */
#include "game/world/scene_mark.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/store/kv_store.h"

namespace game {

namespace {

// The four name lists, in the document's order.
constexpr const char* list_names[] = {"units", "interacts", "interacts_status", "time_event"};

// Ends each name with a bar, including the last: a and b give "a|b|".
std::string joined(const ordered_names& names) {
    std::string out;
    for (const std::string& name : names.names()) out += name + "|";
    return out;
}

// Empty pieces are dropped, so the closing bar written by joined adds no name. For "a|b|" the last
// pass starts at 4, the end of the text, finds nothing and leaves the loop.
std::vector<std::string> split_names(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t bar = std::min(text.find('|', start), text.size());
        if (bar > start) out.emplace_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    return out;
}

}  // namespace

bool ordered_names::contains(std::string_view name) const {
    return std::find(m_names.begin(), m_names.end(), name) != m_names.end();
}

// A bar inside a name would split it in two on the next load, so such names are refused. The
// result tells the kill methods whether there is anything new to save.
bool ordered_names::add(std::string_view name) {
    if (name.empty() || name.find('|') != std::string_view::npos || contains(name)) return false;
    m_names.emplace_back(name);
    return true;
}

// The grid is indexed by x first, then y, and starts at zero. Negative sizes become 0, as the cast
// to an unsigned size would otherwise make them huge.
scene_mark::scene_mark(engine::kv_store& store, std::string save_id, std::string map_name, int width, int height,
                       std::function<bool()> in_task)
    : m_dig_mark(static_cast<std::size_t>(std::max(width, 0)),
                 std::vector<std::int32_t>(static_cast<std::size_t>(std::max(height, 0)), 0)),
      m_store(store),
      _save_id(std::move(save_id)),
      _map_name(std::move(map_name)),
      m_in_task(std::move(in_task)) {
    const std::string k = key();
    if (!m_store.has_key(k)) return;
    const std::string stored = m_store.get_string(k);
    std::string cause;
    if (load(stored, cause)) {
        _new = false;
        return;
    }
    // One bad save must not lock the player out of the map: it is kept aside for a look and
    // the map is played fresh.
    engine::log::error("saved state " + k + " is damaged (" + cause + "); kept as " + k + "|damaged");
    // The copy is stored before the key is deleted, and both go through the same save.
    m_store.set_string(k + "|damaged", stored);
    m_store.delete_key(k);
    m_store.save();
}

// Reads and checks the whole document before it touches a member, so a false result leaves the
// mark as the constructor built it. Missing lists or tiles are no error; they read as empty.
bool scene_mark::load(std::string_view stored, std::string& cause) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(stored.data(), stored.size());
    const pugi::xml_node root = doc.child("root");
    if (!parsed || !root) {
        cause = parsed ? "no <root>" : std::string("not valid XML: ") + parsed.description();
        return false;
    }
    std::vector<std::string> rows;
    for (const pugi::xml_node row : root.child("tiles").children()) {
        if (std::string_view(row.name()) != "row") {
            cause = std::string("<") + row.name() + "> among the rows";
            return false;
        }
        std::string_view cells = row.text().get();
        if (!std::all_of(cells.begin(), cells.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            cause = "row " + std::to_string(rows.size()) + " holds a cell that is not a digit";
            return false;
        }
        rows.emplace_back(cells);
    }
    std::vector<std::string> lists[4];
    for (int i = 0; i < 4; ++i) lists[i] = split_names(root.child(list_names[i]).attribute("id").value());

    const std::size_t width = m_dig_mark.size();
    const std::size_t height = width ? m_dig_mark.front().size() : 0;
    const bool longer = std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r.size() > height; });
    if (rows.size() > width || longer)
        engine::log::warning("saved state " + key() + " has a dig grid larger than the map's " +
                             std::to_string(width) + "x" + std::to_string(height) + "; the overlap is kept");
    // Each saved row is one x column. A saved 12x8 grid on a 10x10 map fills x 0 to 9 and y 0 to
    // 7, and the remaining cells stay 0.
    for (std::size_t i = 0; i < std::min(rows.size(), width); ++i)
        for (std::size_t j = 0; j < std::min(rows[i].size(), height); ++j) m_dig_mark[i][j] = rows[i][j] - '0';
    // The order must match list_names, here and in text, or names would move from one list to
    // another.
    ordered_names* sets[4] = {&m_unit_mark, &m_interact_mark, &m_interact_status, &m_time_event};
    for (int i = 0; i < 4; ++i)
        for (const std::string& name : lists[i]) sets[i]->add(name);
    return true;
}

std::string scene_mark::text() const {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("root");
    pugi::xml_node tiles = root.append_child("tiles");
    for (const auto& column : m_dig_mark) {
        std::string row;
        // Cells are written without a separator, one character each, which is how load tells them
        // apart.
        for (const std::int32_t cell : column) row += std::to_string(cell);
        tiles.append_child("row").text().set(row.c_str());
    }
    const ordered_names* sets[4] = {&m_unit_mark, &m_interact_mark, &m_interact_status, &m_time_event};
    for (int i = 0; i < 4; ++i) root.append_child(list_names[i]).append_attribute("id") = joined(*sets[i]).c_str();
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

void scene_mark::save() {
    // During a task nothing is written, but the change stays in memory, so the next save outside a
    // task includes it.
    if (m_in_task && m_in_task()) return;
    _new = false;
    // Many kills in one frame write the document once, as it stands at the frame's commit.
    m_store.before_commit(key(), [this, alive = std::weak_ptr<const bool>(m_alive)] {
        if (alive.lock()) m_store.set_string(key(), text());
    });
    m_store.save();
}

void scene_mark::clear() {
    // Takes the place of a write still waiting for the frame's commit.
    m_store.before_commit(key(), [store = &m_store, k = key()] {
        if (store->has_key(k)) store->delete_key(k);
    });
    m_store.save();
    m_unit_mark.clear();
    m_interact_mark.clear();
    m_interact_status.clear();
    m_time_event.clear();
    _new = true;
}

void scene_mark::kill_unit(const std::string& name) {
    if (m_unit_mark.add(name)) save();
}

// Without reset the interact is marked as used. With reset it is recorded only if its types
// include "mark", and then in the separate status list.
void scene_mark::kill_interact(const std::string& name, const std::vector<std::string>& types, bool reset) {
    const bool changed = !reset ? m_interact_mark.add(name)
                                : std::find(types.begin(), types.end(), "mark") != types.end() &&
                                      m_interact_status.add(name);
    if (changed) save();
}

void scene_mark::kill_event(const std::string& name) {
    if (m_time_event.add(name)) save();
}

bool scene_mark::on_grid(int x, int y) const {
    // The signs are tested before the casts, since a negative number would turn into a huge index.
    return x >= 0 && y >= 0 && static_cast<std::size_t>(x) < m_dig_mark.size() &&
           static_cast<std::size_t>(y) < m_dig_mark[static_cast<std::size_t>(x)].size();
}

void scene_mark::dig(int x, int y) {
    if (!on_grid(x, y)) return;
    m_dig_mark[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = 0;
    save();
}

// Changes the grid in memory only; the value reaches the store with the next save. Cells off the
// grid and values outside 0 to 9 are ignored.
void scene_mark::set_tile(int x, int y, int obstacle) {
    // One digit a cell is all the document holds.
    if (on_grid(x, y) && obstacle >= 0 && obstacle <= 9)
        m_dig_mark[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = obstacle;
}

bool scene_mark::get_tile(int x, int y) const {
    // Only the value 1 counts; other digits and places off the grid give false.
    return on_grid(x, y) && m_dig_mark[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] == 1;
}

}  // namespace game
