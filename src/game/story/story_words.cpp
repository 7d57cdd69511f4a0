// The game's story words: screens, guides, units, pauses, music and names, as stories drive them.
#include "engine/core/log.h"
#include "engine/novel/novel.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/profile/task.h"
#include "game/story/fabula_manager.h"
#include "game/ui/ui_manager.h"
#include "game/units/ai/unit_ai.h"
#include "game/units/core/unit_ex.h"
#include "game/world/scene_manager.h"

namespace game {

namespace {

using engine::novel::story_call;
using namespace engine::operands;

// Null when there is no root yet or it holds no ui manager, so callers test the result before
// using it.
ui_manager* screens() {
    const sys* root = sys::instance();
    return root ? root->m_ui_manager.get() : nullptr;
}

// Walks from the root to the player profile to its unit and gives null as soon as one link is
// missing. Looked up afresh at each call, so no word holds on to a hero that has since been
// replaced.
unit_ex* hero() {
    const sys* root = sys::instance();
    const player* profile = root ? root->m_player.get() : nullptr;
    return profile ? profile->m_unit.get() : nullptr;
}

// The argument is dereferenced untested, so `name` must be spelled as the word's row in game_words
// declares it: ChoiceLanguage reads "Path", PointGuide reads "path".
const std::string& text_of(const story_call& c, const char* name) { return c.arg(name)->text; }
// The cast drops a fraction towards zero.
int whole_of(const story_call& c, const char* name) { return static_cast<int>(c.arg(name)->number); }
bool flag_of(const story_call& c, const char* name) { return c.arg(name)->number != 0.0; }

// Runs `f` on the root, then goes on.
template <class F>
void with_root(story_call& c, F&& f) {
    // Without a root `f` is skipped but the call is still finished, so the story goes on. `f` must
    // not call done() itself, and a return inside it leaves only `f`.
    if (sys* root = sys::instance()) f(*root);
    c.done();
}

// Each of these ends or replaces its play; `done` then only finishes a command run from code.
void switch_to_adventure(story_call& c) {
    switch_to_adventure_mode(c.player, flag_of(c, "ResetState"), flag_of(c, "WaitUI"));
    c.done();
}

// Without a scene camera this only finishes the call.
void switch_to_novel(story_call& c) {
    if (engine::camera* scene = c.player.scene_camera()) scene->set_enabled(true);
    c.done();
}

void show_game_ui(story_call& c) {
    if (ui_manager* s = screens()) s->show(text_of(c, "name"), whole_of(c, "index"));
    c.done();
}

// The speaker is a language id too.
void print_language(story_call& c) {
    const game_data& data = game_data::instance();
    const std::string& speaker = text_of(c, "speaker");
    // An empty speaker is passed on as it is instead of being looked up as a language id. The call
    // itself goes to show_print, so there is no done() here.
    c.player.show_print(c, speaker.empty() ? speaker : data.get_t_language(speaker), data.get_t_language(text_of(c, "text")));
}

// Only the text is translated; the path goes on as the story wrote it. As with the print, the call
// is handed over and not finished here.
void choice_language(story_call& c) {
    c.player.add_choice(c, game_data::instance().get_t_language(text_of(c, "text")), text_of(c, "Path"));
}

// Waits, points at a button and stops; the button's press resumes this play right after it.
void point_guide(story_call& c) {
    engine::novel::novel& player = c.player;
    // The callbacks below may run after this function has returned, so they capture copies of
    // these values and never `c`. The player is captured by reference and has to outlive them.
    const std::uint64_t play = c.play;
    const std::size_t index = c.index;
    const std::string path = text_of(c, "path");
    const auto type = static_cast<e_point_type>(whole_of(c, "type"));
    std::string error;
    player.run("wait", {{"time", c.arg("time")->text}}, [&player, play, index, path, type] {
        if (player.current_play() != play) return;  // skipped or replaced meanwhile
        const engine::novel::story_script* script = player.current();
        // Hidden while the guide waits for its button, and shown again by the press before the
        // play resumes.
        player.hide_panel(continue_panel);
        player.stop();
        // Read after stop(), so the press is compared with the state the stop left behind, not
        // with the play that was running before it.
        const std::uint64_t stopped = player.current_play();
        if (ui_manager* s = screens())
            s->show_point(path, type, [&player, script, stopped, index] {
                // Only the play it stopped goes on: not one a skip, reset or other story began.
                if (player.current_play() != stopped || player.current() != script) return;
                player.show_panel(continue_panel);
                // `index` is the PointGuide statement itself: from index 7 the play resumes at 8,
                // where resuming at 7 would wait and point again.
                player.play_from_index(index + 1);
            });
    }, error);
}

void player_action(story_call& c) {
    if (unit_ex* u = hero()) u->action(text_of(c, "name"), nullptr, 1.0f, true);
    c.done();
}

void unit_action(story_call& c) {
    with_root(c, [&](sys& root) {
        // An id that finds no unit is passed over silently, and the story goes on.
        if (unit_ex* u = root.get_unit(whole_of(c, "id"))) u->action(text_of(c, "action"), nullptr, 1.0f, true);
    });
}

void show_task(story_call& c) {
    with_root(c, [&](sys& root) {
        const player* profile = root.m_player.get();
        // Without a running, incomplete task the screen is left as it stands, even when the story
        // asks to hide it.
        if (!profile || !profile->in_task() || profile->m_task->m_complete) return;
        if (ui_manager* s = screens()) s->show_task(flag_of(c, "show"));
    });
}

void unit_follow_player(story_call& c) {
    with_root(c, [&](sys& root) {
        unit_ex* u = root.get_unit(text_of(c, "name"));
        unit_ai* ai = u ? u->m_ai.get() : nullptr;
        unit_ex* player_unit = hero();
        // Both ends are needed: a unit with an AI to do the following and a player unit to be
        // followed. Failing either, the error is logged and with_root still finishes the call.
        if (!ai || !player_unit) {
            engine::log::error("UnitFollowPlayer: no unit '" + text_of(c, "name") + "' with AI, or no player unit");
            return;
        }
        ai->m_follow = player_unit;
    });
}

// Tries three ways in order: with no script playing it only logs, with a "skip" label it jumps
// there, and otherwise it leaves for adventure mode with the state reset and no wait for the UI.
void goto_ignore_label(story_call& c) {
    engine::novel::novel& player = c.player;
    const engine::novel::story_script* script = player.current();
    if (!script)
        engine::log::error("GotoIngoreLabel: no story playing (line " + std::to_string(c.statement.line) + ")");
    else if (player.has_label("skip"))
        player.play_from_label("skip");
    else
        switch_to_adventure_mode(player, true, false);
    c.done();
}

void game_bgm(story_call& c) {
    with_root(c, [&](sys& root) {
        engine::audio_source* music = root.m_play_mus();
        if (!music) {
            engine::log::error("GameBgm: no music source");
        } else if (flag_of(c, "play")) {
            // A paused piece goes on where it was; one already playing is left alone.
            if (music->is_paused())
                music->unpause();
            else if (!music->is_playing())
                music->play();
        } else {
            // Paused rather than stopped, so that the unpause above can pick the piece up at the
            // same place.
            music->pause();
        }
    });
}

void hide_game_ui(story_call& c) {
    if (ui_manager* s = screens()) {
        // Clearing comes first, so the main GUI is shown on an emptied screen.
        s->clear_all();
        s->show_main_gui();
    }
    c.done();
}

void input_name(story_call& c) {
    // The call is finished right after the screen is asked for; the story does not wait here for a
    // name to be entered.
    if (ui_manager* s = screens()) s->show_inputname();
    c.done();
}

// One interaction word, as if the hero had used something where it stands.
void unit_interact(story_call& c) {
    unit_ex* u = hero();
    const sys* root = sys::instance();
    // Needs both the hero and the map; the hero's position and object stand in for those of a real
    // interaction.
    if (scene_manager* map = root ? root->m_scene_tile.get() : nullptr; u && map)
        map->action_scene_event_sub(u->position(), &u->owner(), text_of(c, "value"));
    c.done();
}

// Each row ties a word to its parameters and its handler. The handlers fetch parameters by the
// same strings, so a renamed parameter has to change in both places. Defaults are numbers even for
// booleans: a left out "ResetState" is 1.0 and reads as true, a left out "WaitUI" is 0.0 and reads
// as false.
const engine::novel::register_story_words game_words{
    {"SwitchToAdventureMode",
     {{or_default(boolean("ResetState"), 1.0f), or_default(boolean("WaitUI"), 0.0f)}, switch_to_adventure}},
    {"SwitchToNovelMode", {{}, switch_to_novel}},
    {"ShowGameUI", {{name("name"), or_default(whole("index"), 0.0f)}, show_game_ui}},
    {print_language_word, {{name("text"), optional(name("speaker"))}, print_language}},
    {choice_language_word, {{name("text"), optional(name("Path"))}, choice_language}},
    {"PointGuide", {{name("path"), or_default(whole("type"), 0.0f), within(number("time"), 0.0, 1e9)}, point_guide}},
    {"EnterGame", {{}, [](story_call& c) { c.done(); }}},
    {"PlayerAction", {{name("name")}, player_action}},
    {"UnitAction", {{whole("id"), name("action")}, unit_action}},
    {"ShowTask", {{or_default(boolean("show"), 1.0f)}, show_task}},
    {"GamePause", {{}, [](story_call& c) { with_root(c, [](sys& r) { r.m_time_event_pause = true; }); }}},
    {"GamePlay", {{}, [](story_call& c) { with_root(c, [](sys& r) { r.m_time_event_pause = false; }); }}},
    {"UnitFollowPlayer", {{name("name")}, unit_follow_player}},
    {"GotoIngoreLabel", {{optional(name("Path"))}, goto_ignore_label}},
    {"GameBgm", {{boolean("play")}, game_bgm}},
    {"HideGameUI", {{}, hide_game_ui}},
    {"InputName", {{}, input_name}},
    {"UnitInteract", {{name("value")}, unit_interact}},
    {"UnitPuase", {{boolean("pause")}, [](story_call& c) {
                       // A separate flag from the m_time_event_pause of GamePause and GamePlay, so
                       // those words do not lift this pause, nor this one theirs.
                       with_root(c, [&](sys& r) { r.m_game_pause = flag_of(c, "pause"); });
                   }}},
};

}  // namespace

}  // namespace game
