#pragma once
// The bridge between the game and the story player: the story manager of the first scene (locale,
// the player's cameras on the hero camera's stack, playing a story by name), the scene's set-up
// component, trigger volumes that play a story, and the two mode switches:
//   adventure mode (normal): the story player takes no input, its cameras are off, the
//     press-to-continue prompt hidden;
//   story mode: input goes to the story player, its UI camera is on, the prompt shown.
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"

namespace engine::novel {
class novel;
}

namespace game {

class FabulaManager : public engine::component {
public:
    static void describe(engine::fields<FabulaManager>& f) {
        f("m_scene_camera", &FabulaManager::m_scene_camera)("m_ui_camera", &FabulaManager::m_ui_camera)(
            "m_continue_panel", &FabulaManager::m_continue_panel);
    }
    static FabulaManager* instance();

    // The story player's cameras and its press-to-continue prompt, in the scene.
    engine::weak<engine::camera> m_scene_camera, m_ui_camera;
    engine::weak<engine::object> m_continue_panel;

    void awake() override;
    // Sets the locale, starts the player, stacks its cameras, then adventure mode. It runs once,
    // before the first story plays (`ready`).
    void Init();
    void ready();
    // Plays story `filename` from its start; false when it cannot.
    void talk(const std::string& filename);

private:
    bool m_started = false;
};

// The scene's set-up: starts the story player and switches to adventure mode.
class SetupGame : public engine::component {
public:
    static void describe(engine::fields<SetupGame>& f) { f("AdventureModeCamera", &SetupGame::AdventureModeCamera); }
    engine::weak<engine::camera> AdventureModeCamera;  // set in the editor, unread
    void start() override;
};

// A trigger volume: anything entering plays its story from its label.
class DialogueTrigger : public engine::component {
public:
    static void describe(engine::fields<DialogueTrigger>& f) {
        f("ScriptName", &DialogueTrigger::ScriptName)("Label", &DialogueTrigger::Label);
    }
    std::string ScriptName;
    std::string Label;
    void on_trigger_enter(engine::component& other) override;
};

// The names print lines and choices become in the game's stories.
inline constexpr const char* print_language_word = "PrintLanguage";
inline constexpr const char* choice_language_word = "ChoiceLanguage";
inline constexpr const char* continue_panel = "ContinueInputUI";

// Back to adventure mode: input off, the play stopped, the printer hidden, the player's state
// reset when `reset_state`, its cameras off, the prompt hidden, and the screen manager's deferred
// queue held when `wait_ui`.
void switch_to_adventure_mode(engine::novel::novel& player, bool reset_state, bool wait_ui);
// The locale the story player is given for the game's language.
std::string story_locale(int language);

}  // namespace game
