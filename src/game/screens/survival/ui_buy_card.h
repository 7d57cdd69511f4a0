#pragma once
// The card shop of a survival run ("ui_others/ui_buy_card"): a deal of shop cards bought with
// run coins, slots that can be locked through a paid re-deal, and panels of the cards owned.
// Switching it on opens it; units and map time events stop while it is up.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/core/message.h"
#include "game/data/tables/shop.h"
#include "game/screens/survival/card_draw.h"

namespace game {

// The re-deal price, in single precision and in this order: ceil(price / 100 x
// card_num^(1/num_rate) x (reset_num + 1)^(1/refresh_rate)).
std::int32_t card_reset_price(std::int32_t price, std::int32_t card_num, std::int32_t reset_num, float num_rate,
                              float refresh_rate);

class ui_buy_card : public engine::component, public IMessage {
public:
    static void describe(engine::fields<ui_buy_card>& f) {
        f("SKILL_COUNT", &ui_buy_card::SKILL_COUNT)("BUFF_COUNT", &ui_buy_card::BUFF_COUNT)(
            "TRAP_COUNT", &ui_buy_card::TRAP_COUNT)("m_cards", &ui_buy_card::m_cards)(
            "m_backgrouds", &ui_buy_card::m_backgrouds)("m_name_colors", &ui_buy_card::m_name_colors)(
            "m_des_colors", &ui_buy_card::m_des_colors)("m_flops", &ui_buy_card::m_flops)(
            "m_orignal_scale", &ui_buy_card::m_orignal_scale);
    }

    void on_enable() override;
    void start() override;
    void on_destroy() override;
    void message(s_message& msg) override;

    // Clears the unlocked slots and deals them from deal row `num` (0.3 s later on an opening's
    // first deal). A deal still running is replaced.
    void show(std::int32_t num);
    void close();
    void buy(std::size_t index);
    void set_lock(std::size_t index, bool locked);
    void reset();  // the paid re-deal
    void show_detail(const s_t_shop_card& card);
    void update_coins();
    void update_price();
    void show_flops();
    // Redraws the panel of `type`'s cards; types outside 1-4 do nothing.
    void update_flops(std::int32_t type);

    std::int32_t SKILL_COUNT = 8;
    std::int32_t BUFF_COUNT = 8;
    std::int32_t TRAP_COUNT = 8;
    std::vector<engine::weak<engine::object>> m_cards;
    std::vector<std::string> m_backgrouds;
    std::vector<glm::vec4> m_name_colors;
    std::vector<glm::vec4> m_des_colors;
    std::vector<engine::weak<engine::object>> m_flops;  // panels: 0 traps, 1 buffs and fixed bonuses, 2 skills
    float m_orignal_scale = 1.0f;

    std::vector<const s_t_shop_card*> m_show_cards;  // by slot, null when empty
    std::vector<bool> m_locks;
    bool first = true;
    bool m_reset = true;
    std::int32_t m_reset_price = 0;
    std::int32_t m_card_num = 0;

private:
    void bind();
    // Deals the empty slots from row `num`, after the opening's wait on its first deal.
    void start_deal(std::int32_t num);
    void deal(std::int32_t num);
    void deal_next(std::int32_t num);
    void end_deal();
    void update_card(std::size_t index, const s_t_shop_card& card);
    void show_lock(std::size_t index, bool locked);
    card_limits limits() const;

    std::size_t m_next = 0;  // the slot the running deal looks at next
    bool m_deal_cut = false;  // closed while dealing: the next opening finishes the deal
    bool m_bound = false;
};

}  // namespace game
