#pragma once
// The trap list of a survival run ("ui_build_trap", opened by the HUD's build button): a row per
// trap card the run holds, with its mana cost, and the traps standing against the run's limit.
// Choosing a row starts the hero's build and closes the list. It does not pause the game.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/data/tables/shop.h"

namespace game {

class item;
class unit_survival_mode;

class ui_build_trap : public engine::component {
public:
    // Which trap cards are listed: the run's level cards or its shop cards.
    enum class e_mode : std::int32_t { OLD = 0, NEW = 1 };

    static void describe(engine::fields<ui_build_trap>& f) {
        f("m_mode", &ui_build_trap::m_mode)("m_sub", &ui_build_trap::m_sub)("m_root", &ui_build_trap::m_root)(
            "m_can", &ui_build_trap::m_can)("m_cannot", &ui_build_trap::m_cannot);
    }

    void on_enable() override;
    void start() override;
    void update() override;

    void close();
    void update_limit();

    // One row: its card, the level it builds at and the kit it builds with.
    struct row {
        engine::weak<engine::object> m_node;
        std::shared_ptr<item> m_kit;
        std::int32_t m_level = 1;
    };

    e_mode m_mode = e_mode::NEW;
    engine::weak<engine::object> m_sub;
    engine::weak<engine::object> m_root;
    std::string m_can;     // the row button's sprite when the trap can be built now
    std::string m_cannot;  // and when it cannot
    unit_survival_mode* m_survival = nullptr;
    std::vector<row> m_flops;      // level trap cards
    std::vector<row> m_flops_new;  // shop trap cards

private:
    // A row, named by the card's id, for the card whose first-unlock id is `unlock` at `level`;
    // null when its chain is broken (logged).
    const row* create_sub(std::int32_t card_id, std::int32_t unlock, std::int32_t level, const std::string& name,
                          const std::string& icon, std::vector<row>& into);
    void choose(const row& r);
};

constexpr engine::enum_values<ui_build_trap::e_mode, 2> declared_values(ui_build_trap::e_mode) {
    return {"e_mode", {ui_build_trap::e_mode::OLD, ui_build_trap::e_mode::NEW}};
}

}  // namespace game
