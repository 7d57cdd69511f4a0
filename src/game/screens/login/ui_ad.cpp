/*
 * Runs the promotion panel. start() wires the buttons once, and their handlers read the address
 * and the code at the moment of the press, so values that the ui_manager setters write later still
 * count. The cover has no event of its own: enabling, every update and a press on play all go
 * through show_cover(), which asks the video for its state. Music stops when the video is started
 * and comes back from the close button or from the video's end callback.
 */
#include "game/screens/login/ui_ad.h"

#include "engine/audio/video_player.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/services/clipboard.h"
#include "engine/services/platform_services.h"
#include "engine/ui/button.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/ui/ui_manager.h"

namespace game {

static const engine::register_component<ui_ad> registration{"ui_ad"};

namespace {
constexpr std::int32_t click_sound = 1;
}  // namespace

// Without a panel the address is dropped; nothing keeps it for a later opening.
void ui_manager::set_ad_url(const std::string& url) {
    if (auto* ad = opener<ui_ad>("ui_ad")) ad->m_ad_url = url;
}

void ui_manager::set_ad_code(const std::string& code) {
    if (auto* ad = opener<ui_ad>("ui_ad")) ad->m_ad_code = code;
}

namespace {

engine::video_player* video_of(const engine::object& panel) {
    engine::object* source = panel.find("video/source");
    return source ? source->get_component<engine::video_player>() : nullptr;
}

}  // namespace

void ui_ad::start() {
    // A path that is missing, or has no button, is skipped without a log, so one absent widget
    // does not keep the others from working.
    const auto bind = [this](const char* path, std::function<void()> action) {
        engine::object* o = owner().find(path);
        if (auto* b = o ? o->get_component<engine::button>() : nullptr)
            b->on_click().add(*this, std::move(action));
    };
    bind("copy", [this] {
        get_world().service<engine::clipboard>().set_text(m_ad_code);
        if (sys* root = sys::instance()) {
            root->show_tip(game_data::instance().get_t_language("100326"), "sound/ui/show_tip");
            root->play_sound(click_sound);
        }
    });
    bind("download", [this] {
        // Only web addresses are opened: the link comes from the server.
        get_world().service<engine::platform_services>().open_url(m_ad_url);
        if (sys* root = sys::instance()) root->play_sound(click_sound);
    });
    bind("video/button", [this] {
        if (engine::video_player* video = video_of(owner())) {
            video->stop();
            video->play();
        }
        if (sys* root = sys::instance()) {
            root->stop_music();
            root->play_sound(click_sound);
        }
        // Refreshes at once instead of leaving the cover to the next update.
        show_cover();
    });
    bind("close", [] {
        if (sys* root = sys::instance()) {
            if (ui_manager* ui = root->m_ui_manager.get()) ui->hide();
            root->play_mus();
            root->play_sound(click_sound);
        }
    });
    // The callback captures nothing, so it does not depend on this component still existing.
    if (engine::video_player* video = video_of(owner()))
        video->m_on_end = [] {
            if (sys* root = sys::instance()) root->play_mus();
        };
}

void ui_ad::on_enable() { show_cover(); }

void ui_ad::update() { show_cover(); }

void ui_ad::show_cover() {
    const engine::video_player* video = video_of(owner());
    // A panel without a video counts as not playing, so the button and the cover stay visible.
    const bool playing = video && video->is_playing();
    for (const char* path : {"video/button", "video/cover"})
        if (engine::object* o = owner().find(path)) o->set_active(!playing);
}

}  // namespace game
