/*
 * Plays story scripts one statement at a time. play() loads a script and start_at() begins a new
 * play, whose step() runs a statement's word; the word then goes on at once through done(), or
 * leaves the next step to press_continue(), pick() or a timer. Steps are not called directly but
 * posted to m_pending, which begin_frame() empties. Ending a play raises m_play, and steps
 * carrying an older number do nothing. run() carries out a single word for code outside any play
 * and reports through its own callback.
 */
#include "engine/novel/novel.h"

#include <algorithm>

#include "engine/assets/asset_db.h"
#include "engine/core/log.h"

namespace engine::novel {

namespace {

using namespace operands;

constexpr int max_steps_a_frame = 256;

// These handlers leave it to the player's methods whether the play goes on at once, waits or ends;
// none of them calls done() itself.
void run_print(story_call& c) { c.player.show_print(c, c.arg("speaker")->text, c.arg("text")->text); }
void run_choice(story_call& c) { c.player.add_choice(c, c.arg("text")->text, c.arg("Path")->text); }
void run_wait(story_call& c) { c.player.wait(c, static_cast<float>(c.arg("time")->number)); }
void run_stop(story_call& c) { c.player.stop(); }
void run_goto(story_call& c) { c.jump(c.arg("Path")->text); }

const register_story_words built_in_words{
    {print_word, {{name("text"), optional(name("speaker"))}, run_print}},
    {choice_word, {{name("text"), optional(name("Path"))}, run_choice}},
    {wait_word, {{within(number("time"), 0.0, 1e9)}, run_wait}},
    {stop_word, {{}, run_stop}},
    {goto_word, {{name("Path")}, run_goto}},
};

}  // namespace

// Dots and slashes are not in the set, so "../x" and "a.txt" are refused along with the empty
// name, while "ch_1-a" passes.
bool valid_story_name(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

void story_call::done() const {
    if (finished) {
        player.post_finished(finished);
        return;
    }
    player.continue_play(play, index + 1);
}

// On success a new play begins, so this call's number is out of date and a later continue from it
// is ignored. A call whose play has already ended cannot jump.
bool story_call::jump(std::string_view label) const {
    if (!player.has_label(label) || play != player.current_play()) return false;
    player.play_from_label(std::string(label));
    return true;
}

// Failures are not cached, so a story that was missing or unreadable is tried again on the next
// call.
const story_script* novel::load(const std::string& name, std::string& error) {
    if (const auto found = m_cache.find(name); found != m_cache.end()) return found->second.get();
    // Names come from tables and downloads: a name is never a path.
    if (!valid_story_name(name)) {
        error = "story name refused: " + name;
        log::error(error);
        return nullptr;
    }
    const std::optional<std::string> text = m_world.service<asset_db>().read_text("story/" + name);
    if (!text) {
        error = "story/" + name + ".txt: no such story";
        log::error(error);
        return nullptr;
    }
    std::optional<story_script> read = read_story(name, *text, m_dialect, error);
    if (!read) {
        log::error(error);
        return nullptr;
    }
    // The scripts are held by pointer so that m_script stays valid while the cache grows.
    return m_cache.emplace(name, std::make_unique<story_script>(std::move(*read))).first->second.get();
}

// Everything is checked before the current play is touched: with a bad name or label that play
// runs on, and `started` gets the error.
void novel::play(const std::string& name, const std::string& label, start_handler started) {
    std::string error;
    const story_script* script = load(name, error);
    std::size_t at = 0;
    if (script && !label.empty()) {
        const auto found = script->labels.find(label);
        if (found == script->labels.end()) {
            error = "story/" + name + ".txt: no label '" + label + "'";
            log::error(error);
            script = nullptr;
        } else {
            at = found->second;
        }
    }
    if (!script) {
        if (started) post([started, error] { started(error); });
        return;
    }
    log::info("story play " + name + (label.empty() ? "" : " at " + label));
    m_script = script;
    start_at(at, std::move(started));
}

void novel::play_from_label(const std::string& label) {
    if (!m_script) return;
    const auto found = m_script->labels.find(label);
    if (found != m_script->labels.end()) start_at(found->second, {});
}

void novel::play_from_index(std::size_t index) {
    if (m_script) start_at(index, {});
}

void novel::start_at(std::size_t index, start_handler started) {
    end_play();
    m_running = true;
    // Taken after end_play() has raised the number, so this step belongs to the new play. If
    // another start or a stop comes before it runs, step() sees the mismatch and returns.
    const std::uint64_t play = m_play;
    post([this, play, index, started = std::move(started)] {
        step(play, index);
        if (started) started({});
    });
}

// Raising the number is what cancels steps already posted, as they cannot be taken out of
// m_pending. The last printed text stays; reset_state() clears that.
void novel::end_play() {
    ++m_play;
    m_running = false;
    m_awaiting_continue = false;
    m_menu.clear();
    m_menu_texts.clear();
    // Waits of commands run from code are no play's.
    std::erase_if(m_timers, [](const timer& t) { return !t.finished; });
}

void novel::stop() { end_play(); }

void novel::reset_state() {
    end_play();
    m_print = {};
    m_script = nullptr;
}

void novel::step(std::uint64_t play, std::size_t index) {
    if (play != m_play || !m_script) return;
    // Running past the last statement is how a story ends: with 3 statements, index 3 lands here.
    if (index >= m_script->statements.size()) {
        m_running = false;
        return;
    }
    m_index = index;
    const story_statement& st = m_script->statements[index];
    story_call call{*this, st, play, index, {}};
    if (!st.word->run) {
        log::warning("story/" + m_script->name + ".txt:" + std::to_string(st.line) + ": " + st.word_name +
                     " does nothing here");
        call.done();
        return;
    }
    st.word->run(call);
}

void novel::continue_play(std::uint64_t play, std::size_t next) {
    post([this, play, next] { step(play, next); });
}

void novel::show_print(const story_call& call, std::string speaker, std::string text) {
    m_print = {std::move(speaker), std::move(text), true};
    // A print from code finishes at once and does not wait for a press.
    if (call.finished) {
        call.done();
        return;
    }
    m_awaiting_continue = true;
    m_continue_play = call.play;
    m_continue_next = call.index + 1;
}

void novel::press_continue() {
    if (!m_input || !m_awaiting_continue || m_continue_play != m_play) return;
    // Cleared before posting, so a second press in the same frame cannot post the same step twice.
    m_awaiting_continue = false;
    continue_play(m_continue_play, m_continue_next);
}

void novel::add_choice(const story_call& call, std::string text, std::string label) {
    // Adjacent choices make one menu: it shows once the last of them is added.
    std::size_t after = call.index + 1;
    bool more = false;
    if (m_script && !call.finished) {
        const auto& all = m_script->statements;
        // Found before the loop below moves `after`. For choices at 4, 5 and 6, each entry gets
        // after = 7; the first two continue at once to add the next, and the last one leaves the
        // play waiting for pick().
        more = after < all.size() && is_choice(all[after], m_dialect);
        while (after < all.size() && is_choice(all[after], m_dialect)) ++after;
    }
    m_menu_texts.push_back(std::move(text));
    m_menu.push_back({std::move(label), after});
    m_menu_play = call.play;
    if (more || call.finished) call.done();
}

void novel::pick(std::size_t choice) {
    if (!m_input || choice >= m_menu.size() || m_menu_play != m_play) return;
    // A copy, because the menu holding the entry is cleared next. Clearing it also makes a second
    // pick do nothing.
    const choice_entry picked = m_menu[choice];
    m_menu.clear();
    m_menu_texts.clear();
    if (picked.label.empty())
        continue_play(m_play, picked.after);
    else
        play_from_label(picked.label);
}

// begin_frame() looks at the timers before it runs any steps, so even a wait of 0 seconds started
// by a step goes on in a later frame.
void novel::wait(const story_call& call, float seconds) {
    m_timers.push_back({m_world.time().time + seconds, call.play, call.index + 1, call.finished});
}

// m_initialized becomes true when the posted work runs, not when this returns.
void novel::initialize(std::function<void()> done) {
    post([this, done = std::move(done)] {
        m_initialized = true;
        if (done) done();
    });
}

bool novel::panel_shown(std::string_view name) const {
    const auto found = m_panels.find(name);
    return found != m_panels.end() && found->second;
}

// The shown state is remembered by name apart from the object, so set_panel() may come before the
// panel exists and is applied here. A null panel keeps the state.
void novel::set_panel_object(const std::string& name, object* panel) {
    m_panel_objects[name] = panel;
    if (panel) panel->set_active(panel_shown(name));
}

void novel::set_panel(const std::string& name, bool shown) {
    m_panels[name] = shown;
    if (const auto found = m_panel_objects.find(name); found != m_panel_objects.end())
        if (object* panel = found->second.get()) panel->set_active(shown);
}

void novel::set_cameras(camera* scene, camera* ui) {
    m_scene_camera = scene;
    m_ui_camera = ui;
}

void novel::set_locale(std::string locale) {
    m_locale = std::move(locale);
    log::info("story locale " + m_locale);
}

// When the parameters do not bind, this returns false with the error, and `finished` is never
// called.
bool novel::run(std::string_view word, const std::vector<std::pair<std::string, std::string>>& params,
                std::function<void()> finished, std::string& error) {
    auto st = std::make_unique<story_statement>();
    if (!bind_statement(std::string(word), params, 0, *st, error)) return false;
    // An empty callback would make done() treat the call as part of a play and post a step, so a
    // callback that does nothing stands in.
    if (!finished) finished = [] {};
    // The statement is kept in m_loose because the call refers to it and its work may go on after
    // this returns.
    const story_statement& running = *m_loose.emplace_back(std::move(st));
    story_call call{*this, running, 0, 0, std::move(finished)};
    if (running.word->run) running.word->run(call);
    else call.done();
    return true;
}

void novel::begin_frame() {
    const double now = m_world.time().time;
    for (std::size_t i = 0; i < m_timers.size();) {
        if (m_timers[i].at > now) {
            ++i;
            continue;
        }
        // Moved out before the erase, and `i` stays put because the next timer slides into its
        // place. Timers due in the same frame go in the order they were added, not by their times.
        timer due = std::move(m_timers[i]);
        m_timers.erase(m_timers.begin() + static_cast<std::ptrdiff_t>(i));
        if (due.finished)
            post(std::move(due.finished));
        else
            continue_play(due.play, due.next);
    }
    // What a step posts runs in the same frame, up to a bound: a story jumping round in a circle
    // goes on next frame instead of holding this one.
    for (int steps = 0; !m_pending.empty() && steps < max_steps_a_frame;) {
        // The swap lets the functions post into m_pending while this batch is walked. The count is
        // compared between batches only, so a batch of 300 still runs whole.
        std::vector<std::function<void()>> now_due;
        now_due.swap(m_pending);
        for (auto& f : now_due) {
            f();
            ++steps;
        }
    }
    // Only with no work and no timers left can the statements of run() be let go.
    if (m_pending.empty() && m_timers.empty()) m_loose.clear();
}

}  // namespace engine::novel
