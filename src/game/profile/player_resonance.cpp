// The resonance level: the lowest, over the six slots, of the best piece the player owns.
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "game/data/game_data.h"
#include "game/profile/hero_record.h"
#include "game/profile/item.h"
#include "game/profile/player.h"

namespace game {

namespace {

bool in_resonance(const equip* e) { return e && e->m_resonance; }

}  // namespace

equip* player::get_highest_equip(e_item_slot slot, bool contains_warehouse, bool cantains_resonance) const {
    equip* best = nullptr;
    auto consider = [&](const std::shared_ptr<item>& it) {
        // Items without equipment or a table row, or made for another slot, do not compete.
        if (!it || !it->m_equip || !it->m_t_item || it->m_t_item->m_slot != static_cast<std::int32_t>(slot)) return;
        equip* c = it->m_equip.get();
        // Equal levels keep the piece found first, and the bag is searched before the warehouse.
        // When resonance pieces are unwanted and the best so far is one, a free piece replaces it
        // whatever its level.
        if (!best)
            best = c;
        else if (cantains_resonance || !in_resonance(best))
            best = c->m_level() > best->m_level() ? c : best;
        else if (!in_resonance(c) || c->get_real_level() > best->get_real_level())
            best = c;
    };
    if (const hero_record* h = hero())
        for (const auto& it : h->bag()) consider(it);
    if (contains_warehouse)
        for (const auto& it : m_warehouse) consider(it);
    return best;
}

void player::leave_resonance(equip& piece) {
    piece.m_resonance = false;
    // Entries whose item no longer exists are dropped along with the piece.
    std::erase_if(m_resonance, [&](const std::weak_ptr<item>& w) {
        const auto it = w.lock();
        return !it || it->m_equip.get() == &piece;
    });
    const auto& c = game_data::instance().m_const;
    const auto cd = c.find("resonance_cd");
    const std::int64_t cd_seconds = cd == c.end() ? 0 : std::llround(cd->second) / 1000;
    // The constant is in milliseconds, so 3600000 adds 3600 s. The time is stored 8 hours ahead of
    // the game clock, like the logout time in save_text.
    m_resonance_cooldown.push_back(game_clock().add_hours(8).add_seconds(cd_seconds));
}

void player::update_resonance_level() {
    std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
    bool any = false;
    for (int slot = 1; slot <= 6; ++slot) {
        equip* best = get_highest_equip(static_cast<e_item_slot>(slot), true, false);
        if (!best) {
            engine::log::warning("profile: no equipment of slot " + std::to_string(slot) +
                                 "; left out of the resonance level");
            continue;
        }
        // A piece that sets the level cannot also be raised by it, so it leaves resonance before
        // its level is read.
        if (best->m_resonance) leave_resonance(*best);
        lowest = std::min(lowest, best->m_level());
        any = true;
    }
    const std::int32_t previous = m_resonance_level;
    // Without any equipment the level is 0, not the starting maximum.
    m_resonance_level = any ? lowest : 0;
    if (m_resonance_level < previous) update_m_resonance();
}

void player::update_m_resonance() {
    // Collected first, because leave_resonance erases from m_resonance and would break this loop.
    // When the level falls from 40 to 35, a piece of real level 38 leaves and one of 30 stays.
    std::vector<equip*> evicted;
    for (auto w = m_resonance.rbegin(); w != m_resonance.rend(); ++w)
        if (const auto it = w->lock(); it && it->m_equip && it->m_equip->get_real_level() > m_resonance_level)
            evicted.push_back(it->m_equip.get());
    for (equip* piece : evicted) leave_resonance(*piece);
}

}  // namespace game
