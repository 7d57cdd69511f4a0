/*
 * Lists the trap cards of the current run and starts a build from the chosen one. Opening the list
 * throws away the old rows and makes new ones from the run's shop cards or level cards, depending
 * on `m_mode`. Each row carries the kit item and level it builds with, and its mana cost is worked
 * out from those two again whenever it is needed. `update` keeps the row buttons in step with mana
 * and the trap limit, and `choose` tests both again at the click.
 */
#include "game/screens/survival/ui_build_trap.h"

#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/profile/player.h"
#include "game/profile/unit_survival_mode.h"
#include "game/screens/survival/card_look.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widget_paths.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/trap_kit.h"
#include "game/units/hero/unit_player.h"

namespace game {

static const engine::register_component<ui_build_trap> registration{"ui_build_trap"};

namespace {

// Played when the list opens as well as when it closes.
constexpr std::int32_t close_sound = 2;
constexpr std::int32_t trap_type = static_cast<std::int32_t>(e_card_type::Trap);
const std::string who = "ui_build_trap";

// Any missing link from the game root to the hero's data counts as 0 mana, so every trap with a
// positive cost then shows as not affordable.
float hero_mana() {
    const sys* root = sys::instance();
    const player* p = root ? root->m_player.get() : nullptr;
    const unit_ex* hero = p ? p->m_unit.get() : nullptr;
    return hero && hero->m_data ? hero->m_data->get_mp() : 0.0f;
}

void tip(const char* id) {
    if (sys* root = sys::instance()) root->show_tip(game_data::instance().get_t_language(id), "sound/ui/show_tip");
}

}  // namespace

void ui_build_trap::start() {
    if (auto* b = child_widget<engine::button>(owner(), "close")) b->on_click().add(*this, [this] { close(); });
}

void ui_build_trap::on_enable() {
    // Fetched at each opening, before anything that reads it: `update_limit` and the row loops
    // below use this pointer.
    m_survival = current_run(who);
    m_flops.clear();
    m_flops_new.clear();
    if (engine::object* root = m_root.get())
        for (const auto& child : root->children()) get_world().destroy(*child);
    update_limit();
    play_card_sound(close_sound);
    if (m_survival && m_mode == e_mode::NEW) {
        // A shop card builds at its own quality, and each entry of the run gets its own row.
        for (const auto& [uid, card] : m_survival->m_shop_card)
            if (card && card->m_type == trap_type)
                create_sub(card->m_id, card->m_skill, card->m_quality, card->m_name, card->m_icon_path, m_flops_new);
    } else if (m_survival) {
        // A level card builds at the number of copies held: one owned 3 times gives a single row
        // at level 3, with the name and icon of level 3.
        for (const auto& [card, count] : m_survival->m_card)
            if (card && card->m_type == trap_type)
                create_sub(card->m_id, card->m_skill_id, count, card->get_name(count), card->get_icon_path(count),
                           m_flops);
    }
    set_shown(owner(), "frame/none", m_flops.empty() && m_flops_new.empty());
}

const ui_build_trap::row* ui_build_trap::create_sub(std::int32_t card_id, std::int32_t unlock, std::int32_t level,
                                                    const std::string& name, const std::string& icon,
                                                    std::vector<row>& into) {
    // The chain goes from unlock id to kit id to kit item to trap plan. A kit id of 0 or a failure
    // further on leaves `plan` empty.
    const std::int32_t kit_id = kit_of_unlock(unlock, who);
    sys* root = sys::instance();
    item_manager* items = root ? root->m_item_manager.get() : nullptr;
    std::shared_ptr<item> kit = kit_id && items ? items->create_item(kit_id) : nullptr;
    if (kit_id && (!kit || !kit->m_t_item)) engine::log::error(who + ": no kit item " + std::to_string(kit_id));
    const std::optional<trap_plan> plan = kit ? trap_of_kit(kit->m_t_item, level, who) : std::nullopt;
    engine::object* sub = m_sub.get();
    engine::object* parent = m_root.get();
    // Tested before anything is instantiated, so a broken chain leaves no half-filled row on
    // screen.
    if (!plan || !sub || !parent) {
        if (plan) engine::log::error("uiNameError " + owner().name() + " has no row template or root");
        return nullptr;
    }
    engine::object& node = engine::instantiate(*sub, parent);
    node.set_name(std::to_string(card_id));
    node.get_transform().set_local_position(glm::vec3(0.0f));
    node.get_transform().set_local_scale(glm::vec3(1.0f));
    node.set_active(true);
    set_child_text(node, "frame/name", name);
    set_child_text(node, "frame/cost", game_data::instance().get_t_language("t_localization_353", plan->m_cost));
    if (auto* picture = child_widget<engine::image>(node, "frame/icon")) picture->set_sprite(icon);
    const row made{&node, std::move(kit), level};
    // The listener keeps its own copy of the row, because `into` may move its elements as more
    // rows are added. The copy also shares ownership of the kit.
    if (auto* b = child_widget<engine::button>(node, "frame/button"))
        b->on_click().add(*this, [this, made] { choose(made); });
    into.push_back(made);
    // Good only until the next row is added to `into` or the list is cleared.
    return &into.back();
}

void ui_build_trap::update() {
    for (const std::vector<row>* rows : {&m_flops, &m_flops_new})
        for (const row& r : *rows) {
            engine::object* node = r.m_node.get();
            auto* look = node ? node->find("frame/button") : nullptr;
            auto* picture = look ? look->get_component<engine::image>() : nullptr;
            if (!picture) continue;
            // Worked out every frame, since mana and the room for traps can change while the list
            // is open.
            const std::optional<trap_plan> plan = trap_of_kit(r.m_kit ? r.m_kit->m_t_item : nullptr, r.m_level, who);
            const bool can = plan && plan->m_cost <= hero_mana() && m_survival && m_survival->can_build();
            picture->set_sprite(can ? m_can : m_cannot);
        }
}

void ui_build_trap::choose(const row& r) {
    const std::optional<trap_plan> plan = trap_of_kit(r.m_kit ? r.m_kit->m_t_item : nullptr, r.m_level, who);
    if (!plan) return;
    // Mana equal to the cost is enough: 30 mana pays for a cost of 30, while 29.5 gives the tip.
    // Mana is tested before the limit, so when both fail only the mana tip shows.
    if (hero_mana() < plan->m_cost) {
        tip("100254");
        return;
    }
    if (!m_survival || !m_survival->can_build()) {
        tip("100255");
        return;
    }
    if (unit_player* control = unit_player::hero()) control->build(r.m_kit.get(), r.m_level);
    close();
}

void ui_build_trap::update_limit() {
    // Reads as standing traps over the limit, such as "2/3".
    const std::string standing = m_survival ? std::to_string(m_survival->m_trap_num) + "/" +
                                                  std::to_string(m_survival->m_trap_limit())
                                            : std::string("0/0");
    set_child_text(owner(), "frame/limit", game_data::instance().get_t_language("t_localization_352", standing));
}

void ui_build_trap::close() {
    if (ui_manager* ui = screens()) ui->hide();
    play_card_sound(close_sound);
}

}  // namespace game
