/*
 * Drives the world's story player service for the game: prepares it once, plays stories by name
 * and puts the game back in adventure mode. A request through sys goes to the scene's manager,
 * which prepares the player if needed, turns story mode on and starts the play. Trigger volumes
 * have the manager get ready, then play on the service directly. The preparation must come before
 * the first story, as it sets the dialect, locale and cameras.
 */
#include "game/story/fabula_manager.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/core/world_instance.h"
#include "engine/novel/novel.h"
#include "game/core/sys.h"
#include "game/ui/ui_manager.h"
#include "game/world/camera_root.h"

namespace game {

static const engine::register_component<FabulaManager> manager_registration{"FabulaManager"};
static const engine::register_component<SetupGame> setup_registration{"SetupGame"};
static const engine::register_component<DialogueTrigger> trigger_registration{"DialogueTrigger"};

namespace {

void set_camera(engine::camera* c, bool on) {
    if (c) c->set_enabled(on);
}

// Off, drawn as an overlay, last on the hero camera's stack.
void stack_on_hero_camera(const sys* root, engine::camera* c) {
    if (!c) return;
    // Stays off until a story needs it; talk turns on the UI camera only.
    c->set_enabled(false);
    c->m_render_type = engine::camera_render_type::overlay;
    const camera_root* rig = root ? root->m_player_cam.get() : nullptr;
    engine::object* cam = rig ? rig->m_cam.get() : nullptr;
    if (engine::camera* hero_camera = cam ? cam->get_component<engine::camera>() : nullptr)
        hero_camera->append_to_stack(*c);
    else
        engine::log::error("FabulaManager: no hero camera to stack the story's cameras on");
}

void log_initialised(const engine::novel::novel& player) {
    engine::log::info(std::string("story player initialised: ") + (player.is_initialized() ? "true" : "false"));
}

}  // namespace

std::string story_locale(int language) {
    if (language == static_cast<int>(e_language::English)) return "en";
    if (language == static_cast<int>(e_language::Tranditional)) return "zh-TW";
    return "zh_CN";
}

// Missing cameras are skipped, and without a screen manager the wait setting is dropped. The calls
// in this file pass false for `wait_ui`, which releases a held queue.
void switch_to_adventure_mode(engine::novel::novel& player, bool reset_state, bool wait_ui) {
    player.set_input(false);
    player.stop();
    player.hide_printer();
    if (reset_state) player.reset_state();
    set_camera(player.scene_camera(), false);
    set_camera(player.ui_camera(), false);
    player.hide_panel(continue_panel);
    if (const sys* root = sys::instance())
        if (ui_manager* screens = root->m_ui_manager.get()) screens->set_wait_ui(wait_ui);
}

FabulaManager* FabulaManager::instance() { return engine::world_instance<FabulaManager>::get(); }

void FabulaManager::awake() {
    if (!engine::world_instance<FabulaManager>::claim(get_world(), *this))
        engine::log::warning("FabulaManager: a second one in the world is ignored");
}

void FabulaManager::ready() {
    if (!m_started) Init();
}

// Has no guard of its own: ready and talk test m_started first. Calling it directly a second time
// would put the cameras through the stacking again.
void FabulaManager::Init() {
    m_started = true;
    auto& player = get_world().service<engine::novel::novel>();
    player.set_dialect({print_language_word, choice_language_word});
    const sys* root = sys::instance();
    player.set_locale(story_locale(root ? static_cast<int>(root->m_language) : 0));
    player.initialize([&player] { log_initialised(player); });
    // The cameras and the panel must be handed over before the switch at the end, which reaches
    // them through the player to turn them off.
    player.set_cameras(m_scene_camera.get(), m_ui_camera.get());
    player.set_panel_object(continue_panel, m_continue_panel.get());
    stack_on_hero_camera(root, m_scene_camera.get());
    stack_on_hero_camera(root, m_ui_camera.get());
    // The player starts at once, so adventure mode need not wait for it.
    switch_to_adventure_mode(player, false, false);
}

void FabulaManager::talk(const std::string& filename) {
    if (filename.empty()) {
        engine::log::error("脚本名为空");
        return;
    }
    if (!m_started) Init();
    auto& player = get_world().service<engine::novel::novel>();
    player.set_input(true);
    set_camera(player.ui_camera(), true);
    player.show_panel(continue_panel);
    // A story that cannot play must not leave story mode on or a guide's queue held.
    const std::uint64_t before = player.current_play();
    player.play(filename, {}, [&player, filename, before](const std::string& error) {
        if (error.empty()) return;
        engine::log::error(filename);
        // Unless another story began meanwhile.
        if (player.current_play() == before) switch_to_adventure_mode(player, true, false);
    });
}

void SetupGame::start() {
    auto& player = get_world().service<engine::novel::novel>();
    // The switch waits in the callback, so it runs once the player reports back, unlike Init,
    // which switches straight away.
    player.initialize([&player] {
        log_initialised(player);
        switch_to_adventure_mode(player, false, false);
    });
}

void DialogueTrigger::on_trigger_enter(engine::component&) {
    // Makes sure the set-up has run, as this may be the first story. Without a manager the play
    // goes ahead on the service as it stands. Nothing records that the story was played, so
    // entering again plays it again.
    if (FabulaManager* manager = FabulaManager::instance()) manager->ready();
    auto& player = get_world().service<engine::novel::novel>();
    player.set_input(true);
    player.play(ScriptName, Label);
}

void sys::talk(const std::string& name) {
    if (FabulaManager* manager = FabulaManager::instance())
        manager->talk(name);
    else
        engine::log::error("talk " + name + ": no story manager in the scene");
}

}  // namespace game
