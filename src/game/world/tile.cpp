/*
 * Switches a tile's decoration variants on by chance or by number and reads the shown number back.
 * Nothing here switches a variant off.
 */
#include "game/world/tile.h"

#include <charconv>
#include <string>

#include "engine/core/object.h"
#include "engine/core/random.h"

namespace game {

static const engine::register_component<tile> registration{"tile"};

namespace {
constexpr std::int32_t none_shown = -2;
}

void tile::describe(engine::fields<tile>& f) {
    f("m_tile_obj", &tile::m_tile_obj)("m_decorates", &tile::m_decorates);
}

void tile::random_decorate() {
    if (m_decorates.empty()) return;
    const int pick = engine::random::range(0, static_cast<int>(m_decorates.size()));
    if (engine::object* d = m_decorates[static_cast<std::size_t>(pick)].get()) d->set_active(true);
}

// Compares text, so 7 shows "7" but not "07", though get_decorate_id would read "07" as 7.
void tile::show_decorate(std::int32_t id) {
    const std::string name = std::to_string(id);
    for (const auto& d : m_decorates)
        if (engine::object* o = d.get(); o && o->name() == name) o->set_active(true);
}

std::int32_t tile::get_decorate_id() const {
    for (const auto& d : m_decorates) {
        const engine::object* o = d.get();
        if (!o || !o->active_self()) continue;
        const std::string& name = o->name();
        std::int32_t id = 0;
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
        // The whole name must be a number: "12" gives 12, while "12b" stops early and is passed
        // over.
        if (error == std::errc() && end == name.data() + name.size()) return id;
    }
    return none_shown;
}

}  // namespace game
