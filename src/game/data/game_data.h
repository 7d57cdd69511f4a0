#pragma once
// The game data singleton: settings, tables, texts and content packs. Made on first use;
// it belongs to the running world and goes with it.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "game/data/tables/item_tables.h"
#include "game/data/tables/unit_tables.h"

namespace game {

class game_data {
public:
    static game_data& instance();

    // Start-up steps of the root object; each returns false with the cause in `error`.
    bool load(std::string& error);
    bool Init_mainAB(std::string& error);
    bool load_txt(std::string& error);

    // Typed getters: the record, or null.
    const s_t_unit* get_t_unit(std::int32_t id) const { return find(m_unit, id); }
    const s_t_class* get_t_class(std::int32_t id) const { return find(m_class, id); }
    const s_t_item* get_t_item(std::int32_t id) const { return find(m_items, id); }

    std::unordered_map<std::int32_t, s_t_unit> m_unit;
    std::unordered_map<std::int32_t, s_t_class> m_class;
    std::unordered_map<std::int32_t, s_t_item> m_items;
    s_t_att_base m_t_att_base;
    std::unordered_map<std::string, float> m_const;

    // Rewarded-video game ids (service settings; empty unless a build provides them).
    std::string GameID_iphone;
    std::string GameID_android;

private:
    template <class M>
    static const typename M::mapped_type* find(const M& m, std::int32_t id) {
        auto it = m.find(id);
        return it == m.end() ? nullptr : &it->second;
    }
};

}  // namespace game
