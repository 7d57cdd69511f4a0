// The bus messages the HUD answers, one word each.
#include <charconv>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/word_table.h"
#include "engine/ui/text.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/screens/hud/main_gui.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widget_paths.h"
#include "game/units/core/i_trigger.h"
#include "game/units/hero/unit_player.h"

namespace game {

namespace {

// What a message must carry, checked before its effect runs.
enum class needs { nothing, two_values, a_bool, an_int };

// A row of the table below: what the message has to carry and what to do with it. message() tests
// carries before it calls run, so a handler may index m_values[1], m_bools[0] or m_ints[0] without
// a check of its own. A new handler that reads a value has to name the matching need here.
struct hud_message {
    needs carries = needs::nothing;
    void (*run)(main_gui& hud, const s_message& msg) = nullptr;
};

// Null while there is no sys instance or it holds no screen manager, so the handlers test the
// result before use.
ui_manager* screens_of_root() {
    const sys* root = sys::instance();
    return root ? root->m_ui_manager.get() : nullptr;
}

player* profile_of_root() {
    const sys* root = sys::instance();
    return root ? root->m_player.get() : nullptr;
}

// The path starts at the HUD's own object; a path that finds no child is passed over silently.
void show_child(main_gui& hud, const char* path, bool shown) {
    if (engine::object* o = hud.owner().find(path)) o->set_active(shown);
}

// Checks how many values there are, not what they hold: two_values also accepts three, and the
// text in them is still unparsed. A handler that needs a number from m_values, such as count_down,
// has to parse it itself.
bool carries(const s_message& msg, needs what) {
    switch (what) {
        case needs::nothing: return true;
        case needs::two_values: return msg.m_values.size() >= 2;
        case needs::a_bool: return !msg.m_bools.empty();
        case needs::an_int: return !msg.m_ints.empty();
    }
    return false;
}

const engine::register_words<hud_message> hud_messages{
    {"ui_show_main_gui", {needs::nothing, [](main_gui&, const s_message&) {
         if (ui_manager* s = screens_of_root()) s->show_main_gui();
     }}},
    {"restart_ui_skill", {needs::nothing, [](main_gui& hud, const s_message&) { hud.skill(); }}},
    {"count_down", {needs::two_values, [](main_gui& hud, const s_message& msg) {
         const std::string& seconds = msg.m_values[1];
         std::int32_t n = 0;
         // The whole string has to be the number: "30" gives 30, while "30s" stops before the s
         // and fails the end test. An empty string or a number too large for 32 bits sets error.
         // In these cases the banner stays as it was.
         const auto [end, error] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), n);
         if (error != std::errc{} || end != seconds.data() + seconds.size()) {
             engine::log::error("main_gui: count_down with \"" + seconds + "\", no whole seconds; ignored");
             return;
         }
         hud.set_count_down_time(msg.m_values[0], n);
     }}},
    {"task_judge", {needs::nothing, [](main_gui& hud, const s_message&) {
         // Both the HUD and the screen manager are told; the HUD's part runs even when there is no
         // manager.
         hud.show_task(true);
         if (ui_manager* s = screens_of_root()) s->show_task(true);
     }}},
    {"enter_dungeon", {needs::nothing, [](main_gui& hud, const s_message&) { hud.enter_dungeon(); }}},
    {"go_home", {needs::nothing, [](main_gui& hud, const s_message&) { hud.go_home(); }}},
    {"complete_mission", {needs::nothing, [](main_gui& hud, const s_message&) {
         // The tip follows the profile's state at this moment, so the same message can show it or
         // hide it.
         if (const player* p = profile_of_root()) show_child(hud, "0/mission/reward_tip", p->has_complete_mission());
     }}},
    {"get_first_charge", {needs::nothing, [](main_gui& hud, const s_message&) { show_child(hud, "0/first_charge", false); }}},
    {"refresh_quick_bar", {needs::nothing, [](main_gui& hud, const s_message&) { hud.refresh_quick_bar(); }}},
    {"level_up", {needs::nothing, [](main_gui& hud, const s_message&) { hud.init_level(); }}},
    {"switch_lamp", {needs::a_bool, [](main_gui& hud, const s_message& msg) { hud.switch_lamp(msg.m_bools[0]); }}},
    {"first_unlock", {needs::nothing, [](main_gui&, const s_message&) {}}},
    {"get_bean", {needs::nothing, [](main_gui& hud, const s_message&) {
         // The number is counted afresh from the hero's controller; before the hero is bound the
         // old text stays.
         if (unit_player* h = hud.m_unit_player.get()) set_child_text(hud.owner(), "beans/num", std::to_string(h->count_beans(false)));
     }}},
    {"end_loading", {needs::nothing, [](main_gui& hud, const s_message&) { hud.end_loading(); }}},
    {"starup_trigger", {needs::an_int, [](main_gui& hud, const s_message& msg) {
         hud.starup_trigger(static_cast<e_trigger_type>(msg.m_ints[0]));
     }}},
    {"add_exp", {needs::nothing, [](main_gui& hud, const s_message&) { hud.update_exp(); }}},
    {"hide_select_card_btn", {needs::nothing, [](main_gui& hud, const s_message&) { show_child(hud, "select_card", false); }}},
    {"update_buffer", {needs::nothing, [](main_gui& hud, const s_message&) { hud.update_buffers(); }}},
    {"update_playername", {needs::nothing, [](main_gui& hud, const s_message&) { hud.update_playername(); }}},
    {"update_coins", {needs::nothing, [](main_gui& hud, const s_message&) { hud.update_coins(); }}},
    {"clear_map", {needs::nothing, [](main_gui& hud, const s_message&) {
         // The text component sits on the child at this path; without the child or the component
         // the message has no effect.
         engine::object* line = hud.owner().find("collect/des/Text");
         auto* t = line ? line->get_component<engine::text>() : nullptr;
         if (!t) return;
         // The localized words go behind what the line already says, and the colour then turns the
         // whole line green.
         t->set_text(t->get_text() + game_data::instance().get_t_language("t_localization_375"));
         t->set_color({0.0f, 1.0f, 0.0f, 1.0f});
     }}},
    {"set_defense_tip", {needs::a_bool, [](main_gui& hud, const s_message& msg) { hud.set_defense_tip(msg.m_bools[0]); }}},
};

}  // namespace

void main_gui::message(s_message& msg) {
    // A word that is not in the table is dropped without a log entry, while a known word that
    // lacks its value is logged below and has no effect.
    const hud_message* m = engine::word_table<hud_message>::find(msg.m_type);
    if (!m) return;
    if (!carries(msg, m->carries)) {
        engine::log::error("main_gui: " + msg.m_type + " without its value; ignored");
        return;
    }
    m->run(*this, msg);
}

}  // namespace game
