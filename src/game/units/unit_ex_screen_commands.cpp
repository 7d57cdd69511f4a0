// The action-script words that reach the screens, the story, the bus and the root's sound,
// tips and fade mask.
#include <memory>

#include "engine/core/world.h"
#include "engine/store/kv_store.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/enums.h"
#include "game/data/game_data.h"
#include "game/data/tables/world.h"
#include "game/ui/ui_guide.h"
#include "game/ui/ui_manager.h"
#include "game/units/action_operands.h"
#include "game/units/unit_data.h"
#include "game/units/unit_ex.h"

namespace game {

using operands::name_of;
using operands::number_of;
using operands::value;

namespace {

constexpr std::int32_t enter_main_chapter_sound = 114;
const std::string tip_sound = "sound/ui/show_tip";

// The first entry into a map with an entry guide story holds the deferred queue for that story;
// the first adventure queues the guide's "task" page once.
void show_story(engine::world& w, sys& root, ui_manager& ui) {
    auto& store = w.service<engine::kv_store>();
    if (const s_t_map* map = root.current_map()) {
        // The map id is part of the key, so each map keeps its own mark: id "7" gives
        // "first_enter_7". The test is whether the key exists, and it is written only when the map
        // has a guide story, so a map without one is looked up again on every call.
        const std::string key = "first_enter_" + map->m_map_id;
        if (!store.has_key(key) &&
            game_data::instance().get_t_guidestory(static_cast<std::int32_t>(e_story_type::EnterDungeon),
                                                   map->m_map_id)) {
            ui.set_wait_ui(true);
            store.set_string(key, "");
        }
    }
    if (!root.m_first_adventure) return;
    // The queued step may run after the root is gone, so it holds a weak handle and does nothing
    // if that is empty. The flag and its stored copy change only inside the step, so a step that
    // finds no root leaves both as they were.
    const engine::weak<sys> self(&root);
    ui.next_ui([self] {
        sys* r = self.get();
        if (!r) return;
        if (ui_guide* guide = r->m_guide.get()) guide->show("task");
        r->m_first_adventure = false;
        r->get_world().service<engine::kv_store>().set_string("first_adventure", "0");
    });
}

}  // namespace

// Returns false only for a word this chain doesn't list. A known word with a missing root, bus or
// operand is skipped and still returns true.
bool unit_ex::run_screen_command(const s_action& a, s_action_set&) {
    const std::string& w = a.m_type;
    auto* bus = cmessage_center::instance();
    sys* root = sys::instance();
    // Non-null only when root is, so branches that have checked ui may use root without another
    // check.
    ui_manager* ui = root ? root->m_ui_manager.get() : nullptr;
    if (w == "message_ex") {
        if (!bus || !value(a, 0)) return true;
        // Operand 0 becomes the message type and the rest its values: "open", "a", "b" sends
        // "open" with "a" and "b". The operands go to m_values alone, so a receiver that reads
        // m_floats finds none of them there.
        auto msg = std::make_shared<s_message>(*value(a, 0));
        msg->m_values.assign(a.m_values.begin() + 1, a.m_values.end());
        bus->add_message(std::move(msg));
    } else if (w == "action_name") {
        if (!bus || !value(a, 0) || !value(a, 1)) return true;
        // Here the type is fixed and both operands are payload, unlike message_ex, which takes its
        // type from the first.
        auto msg = std::make_shared<s_message>("action_name");
        msg->m_values = {*value(a, 0), *value(a, 1)};
        bus->add_message(std::move(msg));
    } else if (w == "show_ui") {
        if (ui && value(a, 0)) ui->show(*value(a, 0));
    } else if (w == "hide_ui") {
        if (ui) ui->hide_ui();
    } else if (w == "on_ui_mask" || w == "off_ui_mask") {
        if (ui) ui->set_mask(w == "on_ui_mask");
    } else if (w == "black_to") {
        if (ui) ui->black_to(1.0f);
    } else if (w == "black_from") {
        if (ui) ui->black_from(1.0f);
    } else if (w == "show_win_ui") {
        if (ui) ui->show_win();
    } else if (w == "show_buy_card") {
        if (ui) ui->show_buy_card();
    } else if (w == "show_talk") {
        if (ui && m_data) ui->show_npc_talk(m_data->m_id);
    } else if (w == "enter_main_chapter") {
        if (!ui) return true;
        ui->show("ui_main_chapter");
        root->play_sound(enter_main_chapter_sound);
    } else if (w == "show_story") {
        if (ui) show_story(get_world(), *root, *ui);
    } else {
        return false;
    }
    return true;
}

// Follows the same return rule as run_screen_command: true for a listed word even when nothing
// could be played or shown.
bool unit_ex::run_sound_command(const s_action& a, s_action_set&) {
    const std::string& w = a.m_type;
    sys* root = sys::instance();
    if (w == "sound") {
        const std::string* name = name_of(a);
        if (!root || !name) return true;
        // The test is on the pointer, not the number, so a pointer to 0 still selects the loop.
        if (const float* seconds = number_of(a))
            root->play_sound_loop(*name, *seconds);
        else
            root->play_sound(*name);
    } else if (w == "play_music") {
        // Both operands are required, and only the exact text "1" turns the flag on; "true" or
        // "01" counts as off.
        if (root && value(a, 0) && value(a, 1)) root->play_mus(*value(a, 0), *value(a, 1) == "1");
    } else if (w == "stop_music") {
        if (root) root->stop_music();
    } else if (w == "show_tip") {
        // The operand is a key into the language table, not the text to display.
        if (root && value(a, 0))
            root->show_tip(game_data::instance().get_t_language(*value(a, 0)), tip_sound);
    } else if (w == "to_mask") {
        if (root) root->to_mask();
    } else if (w == "out_mask") {
        if (root) root->out_mask();
    } else {
        return false;
    }
    return true;
}

}  // namespace game
