#pragma once
// The story player of one world. A play walks a story's statements; each command finishes
// through its call, and the next statement runs at the player's next frame step, never inside
// the call that finished it. Every play, jump, stop and reset starts a new play: whatever an
// older play still had running finishes into nothing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/novel/story.h"

namespace engine::novel {

class novel;

// A running command.
struct story_call {
    novel& player;
    const story_statement& statement;
    std::uint64_t play = 0;      // the play it belongs to
    std::size_t index = 0;       // its place in the play's story
    std::function<void()> finished;  // set for a command run from code, outside any play

    const operand_value* arg(std::string_view name) const { return statement.arg(name); }
    // The play goes on with the next statement.
    void done() const;
    // The play goes on at `label`; false when the story has none.
    bool jump(std::string_view label) const;
};

// A story's name: letters, digits, '_' and '-' only.
bool valid_story_name(std::string_view name);

// What a play's start reports: empty, or why it could not start.
using start_handler = std::function<void(const std::string& error)>;

class novel : public world_system {
public:
    explicit novel(world& w) : m_world(w) {}

    void set_dialect(story_dialect d) { m_dialect = std::move(d); }
    const story_dialect& dialect() const { return m_dialect; }

    // Reads "story/<name>" (cached); null with the reason logged and in `error`.
    const story_script* load(const std::string& name, std::string& error);
    // Plays `name` from `label` (from its start when empty). `started` runs at the next frame step,
    // once the first statement started, or with the reason it could not start.
    void play(const std::string& name, const std::string& label = {}, start_handler started = {});
    void play_from_label(const std::string& label);
    void play_from_index(std::size_t index);
    // Ends the play; what it was showing stays until hidden or reset.
    void stop();
    // Ends the play, empties the printer and the menu, forgets the current story.
    void reset_state();

    bool is_playing() const { return m_running; }
    const story_script* current() const { return m_script; }
    // The index of the statement last started in the current story.
    std::size_t played_index() const { return m_index; }
    bool has_label(std::string_view label) const { return m_script && m_script->labels.count(label) > 0; }

    // The printer: the line shown, and whether a press of "ContinueInputUI" is awaited.
    struct printed {
        std::string speaker, text;
        bool shown = false;
    };
    const printed& printer() const { return m_print; }
    void hide_printer() { m_print.shown = false; }
    // The choices shown, in order; empty when no menu is up.
    const std::vector<std::string>& menu() const { return m_menu_texts; }

    // Presses from the UI; ignored while input is off.
    void set_input(bool on) { m_input = on; }
    bool input() const { return m_input; }
    void press_continue();
    void pick(std::size_t choice);

    // Starting the player: it reports itself initialised from the next frame step on, when
    // `done` runs.
    void initialize(std::function<void()> done);
    bool is_initialized() const { return m_initialized; }

    // Named panels of the story's UI ("ContinueInputUI": the press-to-continue prompt).
    void show_panel(const std::string& name) { set_panel(name, true); }
    void hide_panel(const std::string& name) { set_panel(name, false); }
    bool panel_shown(std::string_view name) const;
    // A panel's object, switched with it once the host hands it over.
    void set_panel_object(const std::string& name, object* panel);

    // The player's two cameras (its scene camera and its UI camera), as the host's prefab has them.
    void set_cameras(camera* scene, camera* ui);
    camera* scene_camera() const { return m_scene_camera.get(); }
    camera* ui_camera() const { return m_ui_camera.get(); }

    void set_locale(std::string locale);
    const std::string& locale() const { return m_locale; }

    // Runs one command from code, outside any story; `finished` runs when it is done.
    bool run(std::string_view word, const std::vector<std::pair<std::string, std::string>>& params,
             std::function<void()> finished, std::string& error);

    // For commands: a print awaiting "ContinueInputUI", a choice of the menu, a wait.
    void show_print(const story_call& call, std::string speaker, std::string text);
    void add_choice(const story_call& call, std::string text, std::string label);
    void wait(const story_call& call, float seconds);
    // The play goes on at `next`, at the next frame step, unless a newer play started.
    void continue_play(std::uint64_t play, std::size_t next);
    void post_finished(const std::function<void()>& finished) { post(finished); }
    std::uint64_t current_play() const { return m_play; }

    void begin_frame() override;

private:
    void start_at(std::size_t index, start_handler started);
    void end_play();
    void set_panel(const std::string& name, bool shown);
    void step(std::uint64_t play, std::size_t index);
    void post(std::function<void()> f) { m_pending.push_back(std::move(f)); }

    world& m_world;
    bool m_initialized = false;
    std::map<std::string, bool, std::less<>> m_panels;
    std::map<std::string, weak<object>, std::less<>> m_panel_objects;
    weak<camera> m_scene_camera, m_ui_camera;
    story_dialect m_dialect;
    std::map<std::string, std::unique_ptr<story_script>, std::less<>> m_cache;
    const story_script* m_script = nullptr;
    std::uint64_t m_play = 0;
    std::size_t m_index = 0;
    bool m_running = false;
    bool m_input = false;
    std::string m_locale;
    printed m_print;
    bool m_awaiting_continue = false;
    std::uint64_t m_continue_play = 0;
    std::size_t m_continue_next = 0;
    struct choice_entry {
        std::string label;
        std::size_t after = 0;  // the statement after the menu
    };
    std::vector<std::string> m_menu_texts;
    std::vector<choice_entry> m_menu;
    std::uint64_t m_menu_play = 0;
    struct timer {
        double at = 0.0;
        std::uint64_t play = 0;
        std::size_t next = 0;
        std::function<void()> finished;
    };
    std::vector<timer> m_timers;
    std::vector<std::function<void()>> m_pending;
    // Commands run from code keep their statement alive while they run.
    std::vector<std::unique_ptr<story_statement>> m_loose;
};

}  // namespace engine::novel
