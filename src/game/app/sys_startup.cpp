// The root's start-up: its editor fields, waking (settings, the values handed to the game data),
// the start-up steps and the save on quit. This is the wiring that knows every subsystem, so it
// lives here above them rather than in core.
#include "engine/assets/component_registry.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/store/frame_batch.h"
#include "engine/ui/floating_text_display.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/profile/task_manager.h"
#include "game/ui/ui_manager.h"
#include "game/units/core/unit_ex.h"
#include "game/world/camera_root.h"
#include "game/world/scene_manager.h"

namespace game {

static const engine::register_component<sys> registration{"sys"};

void sys::describe(engine::fields<sys>& f) {
    describe_sound(f);
    describe_popups(f);
    f("m_developer", &sys::m_developer);
    f("m_platform", &sys::m_platform)("m_language", &sys::m_language)("m_asset_test", &sys::m_asset_test)(
        "m_edit_mode", &sys::m_edit_mode)("m_is_edit", &sys::m_is_edit)("m_game_speed", &sys::m_game_speed)(
        "m_ui_root", &sys::m_ui_root)("m_unit_root", &sys::m_unit_root)("m_scene_tile", &sys::m_scene_tile)(
        "m_ui_manager", &sys::m_ui_manager)("m_player", &sys::m_player)("m_player_cam", &sys::m_player_cam)(
        "m_damage_text_manager", &sys::m_damage_text_manager);
    f("m_ui_cam", &sys::m_ui_cam)("m_player_show_root", &sys::m_player_show_root);
}

void sys::awake() {
    auto& w = get_world();
    w.keep_across_loads(owner());
    if (!engine::world_instance<sys>::claim(w, *this)) {
        engine::log::info("destory this sys！！！！！！！");
        engine::log::info(engine::world_instance<sys>::in(w)->owner().name());
        w.destroy(owner());
        return;  // the live root's settings stay applied
    }
    // Saves made during a frame commit once, at its end.
    w.service<engine::frame_batch>();
    auto& app = w.service<engine::application>();
    app.set_never_sleep(true);
    if (!m_ui_manager) m_ui_manager = owner().get_component<ui_manager>();
    if (!m_task_manager) m_task_manager = owner().get_component<task_manager>();
    load_setup();
    set_screen(m_screen);
    app.set_quality_level(m_quality);
    app.set_target_frame_rate(m_fps);
    auto& data = w.service<game_data>();
    data.m_platform = m_platform;
    data.m_asset_test = m_asset_test;
    _gameId = data.GameID_android;  // no iPhone build exists
    w.service<engine::rewarded_ads>().initialize(_gameId, false, *this);
}

bool sys::run_startup_step(const char* name, bool ok, const std::string& cause) {
    if (ok) {
        engine::log::info(std::string("start-up: ") + name);
        return true;
    }
    m_startup_error = std::string("start-up step ") + name + " failed: " + cause;
    engine::log::error(m_startup_error);
    return false;
}

void sys::start() {
    if (engine::world_instance<sys>::in(get_world()) != this) return;
    std::string cause;
    _play_mus = &owner().add_component<engine::audio_source>();
    _play_mus->m_output = music_output();
    if (!run_startup_step("add music source", true, cause)) return;
    if (!run_startup_step("game_data.load", game_data::instance().load(cause), cause)) return;
    ui_manager* ui = m_ui_manager.get();
    cause = "no screen manager";
    if (!run_startup_step("ui_manager.show_login", ui && ui->show_login(), ui ? "no screen ui_login" : cause))
        return;
    if (!run_startup_step("game_data.Init_mainAB", game_data::instance().Init_mainAB(cause), cause)) return;
    if (!run_startup_step("game_data.load_txt", game_data::instance().load_txt(cause), cause)) return;
    cmessage_center* bus = cmessage_center::instance();
    if (!run_startup_step("cmessage_center.add_handle", bus != nullptr, "no message bus")) return;
    bus->add_handle(this);
    bus->set_loading(m_is_loading());
    if (scene_manager* tiles = m_scene_tile.get()) tiles->owner().set_active(true);
    run_startup_step("scene_manager activated", true, cause);
    clock();
    invoke_repeating("Clock", 1.0f, 1.0f, [this] { clock(); });
    run_startup_step("Clock started", true, cause);
    m_startup_done = true;
}

void sys::on_application_quit() {
    // The scene always sets the profile; before the hero exists there is nothing to save, and
    // saving then would overwrite a stored profile with an empty one.
    bool saved = true;
    if (player* p = m_player.get(); p && p->m_unit) saved = p->save();
    // The frame's end may never come.
    saved = get_world().service<engine::frame_batch>().close_now() && saved;
    if (!saved) engine::log::error("exit game: the profile could not be saved");
    engine::log::info("exit game!!");
}

}  // namespace game
