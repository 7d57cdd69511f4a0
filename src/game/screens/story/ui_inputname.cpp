/*
 * Runs the name dialog from opening to storing the name. on_enable() gathers the two lists of name
 * parts and puts a random name in the field; the buttons wired in start() either replace that name
 * or submit it. A submitted name goes through name_fault(), and a refused one leaves the dialog
 * open with a tip. An accepted one is stored and saved, announced by a message, and close() then
 * empties the lists and hides the dialog.
 */
#include "game/screens/story/ui_inputname.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/utf8.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/dfa.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/ui/ui_manager.h"

namespace game {

static const engine::register_component<ui_inputname> registration{"ui_inputname"};

namespace {

constexpr std::size_t longest_name = 16;
constexpr std::int32_t open_sound = 1;
constexpr std::int32_t close_sound = 2;

void play(std::int32_t sound) {
    if (sys* root = sys::instance()) root->play_sound(sound);
}

// Each character outside ASCII counts 2 (a byte that is no character too), and so does '?',
// which is what those characters become in ASCII.
std::size_t name_length(const std::string& value) {
    std::size_t length = 0;
    for (const char32_t c : engine::decode_utf8(value)) length += (c >= 0x80 || c == U'?') ? 2 : 1;
    return length;
}

const std::string& pick(const std::vector<s_t_name>& parts) {
    // Static, because the function returns a reference and this string must outlive the call.
    static const std::string none;
    if (parts.empty()) return none;
    // The size is the upper bound given to range, so the index is valid only because range leaves
    // that bound out.
    return parts[static_cast<std::size_t>(engine::random::range(0, static_cast<int>(parts.size())))].name;
}

}  // namespace

std::string name_fault(const std::string& value) {
    if (value.empty()) return "100272";
    // Eight characters outside ASCII count 16 and pass; one more ASCII letter makes 17 and is
    // refused.
    if (name_length(value) > longest_name) return "100271";
    if (DFA::get_dfa().fei_fa(value)) return "100273";
    return {};
}

void ui_inputname::start() {
    play(open_sound);
    if (engine::button* b = m_random.get())
        b->on_click().add(*this, [this] {
            if (engine::input_field* input = m_input.get()) input->set_text(random_name());
        });
    if (engine::button* b = m_submit.get()) b->on_click().add(*this, [this] { submit(); });
    // Wiring is done per widget, so a missing one is logged while the others still work.
    if (!m_input || !m_random || !m_submit) engine::log::error("uiNameError ui_inputname");
}

void ui_inputname::on_enable() {
    A.clear();
    B.clear();
    for (const s_t_name& row : game_data::instance().m_name) {
        if (row.type == 1) A.push_back(row);
        if (row.type == 2) B.push_back(row);
    }
    if (engine::input_field* input = m_input.get()) input->set_text(random_name());
}

std::string ui_inputname::random_name() const {
    const game_data& data = game_data::instance();
    const std::string& first = pick(A);
    const std::string& second = pick(B);
    return (first.empty() ? "" : data.get_t_language(first)) + (second.empty() ? "" : data.get_t_language(second));
}

bool ui_inputname::check(const std::string& value) {
    const std::string fault = name_fault(value);
    if (fault.empty()) return true;
    if (sys* root = sys::instance()) root->show_tip(game_data::instance().get_t_language(fault), "sound/ui/show_tip");
    return false;
}

void ui_inputname::submit() {
    const engine::input_field* input = m_input.get();
    // A missing field reads as an empty name, which check() refuses.
    const std::string name = input ? input->get_text() : std::string();
    if (check(name)) {
        sys* root = sys::instance();
        if (player* profile = root ? root->m_player.get() : nullptr) {
            profile->m_playername = name;
            engine::log::info("player name " + name);
            // Saved now: the opening's end commits the store before the profile is saved again.
            profile->save();
        }
        // Posted after the name is stored, so a receiver that reads the profile gets the new one.
        post_message("update_playername");
        close();
    }
    play(close_sound);
}

void ui_inputname::close() {
    A.clear();
    B.clear();
    play(close_sound);
    owner().set_active(false);
    if (const sys* root = sys::instance())
        if (ui_manager* screens = root->m_ui_manager.get()) screens->set_wait_ui(false);
}

void ui_manager::show_inputname() {
    if (auto* input = opener<ui_inputname>("ui_others/ui_inputname")) input->owner().set_active(true);
}

}  // namespace game
