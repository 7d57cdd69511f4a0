// The action-script words that reach the screens, the story, the bus and the root's sound,
// tips and fade mask.
#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/kv_store.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/enums.h"
#include "game/data/game_data.h"
#include "game/data/tables/world.h"
#include "game/ui/ui_guide.h"
#include "game/ui/ui_manager.h"
#include "game/units/core/action_operands.h"
#include "game/units/core/action_words.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"

namespace game {

using operands::name;
using operands::name_of;
using operands::number;
using operands::number_of;
using operands::v_text;
using operands::value;

namespace {

constexpr std::int32_t enter_main_chapter_sound = 114;
const std::string tip_sound = "sound/ui/show_tip";

// The first entry into a map with an entry guide story holds the deferred queue for that story;
// the first adventure queues the guide's "task" page once.
void show_story(engine::world& w, sys& root, ui_manager& ui) {
    auto& store = w.service<engine::kv_store>();
    if (const s_t_map* map = root.current_map()) {
        // Each map has its own key: the id "m01" gives "first_enter_m01". Only the presence of the
        // key is tested here, not its value.
        const std::string key = "first_enter_" + map->m_map_id;
        const s_t_guidestory* row = game_data::instance().get_t_guidestory(
            static_cast<std::int32_t>(e_story_type::EnterDungeon), map->m_map_id);
        // The key is written only when a story row exists. A map without one stays unmarked, so a
        // row added for it later would still count as a first entry.
        if (!store.has_key(key) && row) {
            // The story first: the story manager's first start frees the queue.
            root.talk(row->m_script_name);
            ui.set_wait_ui(true);
            store.set_string(key, "");
        }
    }
    // This comes after the story branch on purpose: if a story has just put the queue on hold, the
    // guide page is queued behind it.
    if (!root.m_first_adventure) return;
    // The callback may run much later, when the root could already be gone, so it holds a weak
    // handle and tests it instead of capturing the reference.
    const engine::weak<sys> self(&root);
    ui.next_ui([self] {
        sys* r = self.get();
        if (!r) return;
        if (ui_guide* guide = r->m_guide.get()) guide->show("task");
        engine::log::info("first adventure: the guide's task page");
        // The flag is lowered when the page's turn comes, both in memory and in the store, and
        // also when there was no guide object to show it.
        r->m_first_adventure = false;
        r->get_world().service<engine::kv_store>().set_string("first_adventure", "0");
    });
}

// Screen-manager words without operands.
template <void (ui_manager::*act)()>
void screen_does(unit_ex&, const s_action&, s_action_set&) {
    // The member function is a template argument, so each word gets its own plain function that
    // fits the table without a capture. When there is no screen manager the word does nothing.
    if (ui_manager* ui = screens()) (ui->*act)();
}

template <bool on>
void ui_mask(unit_ex&, const s_action&, s_action_set&) {
    if (ui_manager* ui = screens()) ui->set_mask(on);
}

template <bool to_black>
void black(unit_ex&, const s_action&, s_action_set&) {
    if (ui_manager* ui = screens()) to_black ? ui->black_to(1.0f) : ui->black_from(1.0f);
}

// Root words without operands.
template <void (sys::*act)()>
void root_does(unit_ex&, const s_action&, s_action_set&) {
    if (sys* root = sys::instance()) (root->*act)();
}

}  // namespace

// The handlers look up the screen manager or the bus each time a word is played, rather than
// keeping a pointer from registration, when neither need exist yet.
static const register_action_words screen_words{
    {"message_ex",
     {{v_text(0)},
      [](unit_ex&, const s_action& a, s_action_set&) {
          auto* bus = cmessage_center::instance();
          if (!bus || !value(a, 0)) return;
          auto msg = std::make_shared<s_message>(*value(a, 0));
          // The first value names the message and the rest become its payload: "open", "3", "x"
          // sends "open" with {"3", "x"}. The test of value 0 above ensures there is a first
          // element, so begin() + 1 stays within the range.
          msg->m_values.assign(a.m_values.begin() + 1, a.m_values.end());
          bus->add_message(std::move(msg));
      }}},
    {"action_name",
     {{v_text(0), v_text(1)},
      [](unit_ex&, const s_action& a, s_action_set&) {
          auto* bus = cmessage_center::instance();
          if (!bus || !value(a, 0) || !value(a, 1)) return;
          auto msg = std::make_shared<s_message>("action_name");
          // Here the message name is fixed, and both script values travel as payload, so the two
          // are required together.
          msg->m_values = {*value(a, 0), *value(a, 1)};
          bus->add_message(std::move(msg));
      }}},
    {"show_ui",
     {{v_text(0)},
      [](unit_ex&, const s_action& a, s_action_set&) {
          if (ui_manager* ui = screens(); ui && value(a, 0)) ui->show(*value(a, 0));
      }}},
    {"hide_ui", {{}, screen_does<&ui_manager::hide_ui>}},
    {"on_ui_mask", {{}, ui_mask<true>}},
    {"off_ui_mask", {{}, ui_mask<false>}},
    {"black_to", {{}, black<true>}},
    {"black_from", {{}, black<false>}},
    {"show_win_ui", {{}, screen_does<&ui_manager::show_win>}},
    {"show_buy_card", {{}, screen_does<&ui_manager::show_buy_card>}},
    {"show_talk",
     {{},
      [](unit_ex& u, const s_action&, s_action_set&) {
          // The talk is chosen by the id in the unit's record, so a unit without a record opens
          // nothing.
          if (ui_manager* ui = screens(); ui && u.m_data) ui->show_npc_talk(u.m_data->m_id);
      }}},
    {"enter_main_chapter",
     {{},
      [](unit_ex&, const s_action&, s_action_set&) {
          ui_manager* ui = screens();
          if (!ui) return;
          ui->show("ui_main_chapter");
          sys::instance()->play_sound(enter_main_chapter_sound);
      }}},
    {"show_story",
     {{},
      [](unit_ex& u, const s_action&, s_action_set&) {
          if (ui_manager* ui = screens()) show_story(u.get_world(), *sys::instance(), *ui);
      }}},
    // Read, without effect when played: the talk lines are language ids.
    {"mm_talk", {{operands::optional(name("v0")), operands::optional(name("v1"))}, nullptr}},
    {"mm_face", {{name("v0")}, nullptr}},
};

static const register_action_words sound_words{
    {"sound",
     {{name("sound"), operands::optional(number("loop"))},
      [](unit_ex&, const s_action& a, s_action_set&) {
          sys* root = sys::instance();
          const std::string* sound = name_of(a);
          if (!root || !sound) return;
          // The optional "loop" operand decides the call: when present, its number is passed on as
          // the seconds of the looping version; when absent, the sound is played by the plain
          // call.
          if (const float* seconds = number_of(a))
              root->play_sound_loop(*sound, *seconds);
          else
              root->play_sound(*sound);
      }}},
    {"play_music",
     {{v_text(0), v_text(1)},
      [](unit_ex&, const s_action& a, s_action_set&) {
          // Only the exact text "1" turns the flag on; "true" or "01" counts as off. Both values
          // must be present, or the music is left as it is.
          if (sys* root = sys::instance(); root && value(a, 0) && value(a, 1))
              root->play_mus(*value(a, 0), *value(a, 1) == "1");
      }}},
    {"stop_music", {{}, root_does<&sys::stop_music>}},
    {"show_tip",
     {{v_text(0)},
      [](unit_ex&, const s_action& a, s_action_set&) {
          // The script gives a language id, not the text itself, so the id is looked up in the
          // language table before the tip is shown.
          if (sys* root = sys::instance(); root && value(a, 0))
              root->show_tip(game_data::instance().get_t_language(*value(a, 0)), tip_sound);
      }}},
    {"to_mask", {{}, root_does<&sys::to_mask>}},
    {"out_mask", {{}, root_does<&sys::out_mask>}},
};

}  // namespace game
