#pragma once
// The level-up card choice between two rounds of a survival run ("ui_others/ui_select_card"):
// three cards dealt one after another under the new round's row, one picked and applied to the
// run, then the map's script goes on. Units stand still while it is up.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/data/tables/shop.h"
#include "game/screens/survival/card_draw.h"
#include "game/screens/survival/card_look.h"

namespace game {

class ui_select_card : public engine::component {
public:
    static void describe(engine::fields<ui_select_card>& f) {
        f("SKILL_COUNT", &ui_select_card::SKILL_COUNT)("BUFF_COUNT", &ui_select_card::BUFF_COUNT)(
            "TRAP_COUNT", &ui_select_card::TRAP_COUNT)("LEVEL_MAX", &ui_select_card::LEVEL_MAX)(
            "m_cards", &ui_select_card::m_cards)("m_backgrouds", &ui_select_card::m_backgrouds)(
            "m_name_colors", &ui_select_card::m_name_colors)("m_des_colors", &ui_select_card::m_des_colors)(
            "m_orignal_scale", &ui_select_card::m_orignal_scale);
    }

    // Opens on round `level`'s row (the highest row below when it has none, logged) and deals.
    // Without a run or a row: logged, and closed at once.
    void show(std::int32_t level);
    // Hides, lets units move again and goes on with the map's script.
    void close();
    // The pick of the card dealt in slot `index`: applied to the run; the popup closes 0.5 s later.
    void pick(std::size_t index);

    std::int32_t SKILL_COUNT = 4;
    std::int32_t BUFF_COUNT = std::numeric_limits<std::int32_t>::max();
    std::int32_t TRAP_COUNT = 3;
    std::int32_t LEVEL_MAX = 5;
    std::vector<engine::weak<engine::object>> m_cards;
    std::vector<std::string> m_backgrouds;
    std::vector<glm::vec4> m_name_colors;
    std::vector<glm::vec4> m_des_colors;
    float m_orignal_scale = 1.0f;
    std::vector<const s_t_exp_flop*> m_show_cards;  // the current deal, one per slot (null: left empty)
    std::int32_t m_level = 0;                       // the round it was opened for

private:
    void deal_next();
    void dress(engine::object& node, std::size_t index, const s_t_exp_flop& card, std::int32_t n);
    // The six effect objects under the cards' common parent.
    void hide_effects();

    const s_t_exp_part* m_part = nullptr;
    std::size_t m_next = 0;  // the slot the deal fills next
    bool m_picked = false;
};

}  // namespace game
