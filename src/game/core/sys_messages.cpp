// The root's system messages, which run whatever the developer flag says, and the commands
// that match no developer row.
#include <string>

#include "engine/assets/asset_db.h"
#include "engine/assets/content_text.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/kv_store.h"
#include "game/core/cmessage_center.h"
#include "game/core/root_message.h"
#include "game/core/sys.h"

namespace game {

namespace {

constexpr float play_time_check_seconds = 60.0f;

// Every key goes but the content version, so the packs are not fetched again.
void clear_game_data(sys& root, s_message&) {
    auto& store = root.get_world().service<engine::kv_store>();
    engine::log::info("ClearGameData");
    const std::string version = store.get_string("ver");
    store.delete_all();
    engine::log::info("ClearGameData");
    if (!version.empty()) store.set_string("ver", version);
    store.save();
}

void release_resources(sys& root, s_message&) { root.clear_memory(); }

void start_play_time_rule(sys& root, s_message&) {
    if (root.m_platform != e_platform::TapTap || !root.UnderAge() || root.is_invoking("check_play_time")) return;
    engine::weak<sys> self(&root);
    root.invoke_repeating("check_play_time", 0.0f, play_time_check_seconds, [self] {
        if (sys* r = self.get()) r->check_play_time();
    });
}

const engine::register_words<root_message> system_messages{
    {"delect", {clear_game_data, 1}},
    {"resources_release", {release_resources, 20}},
    {"login_success", {start_play_time_rule, 22}},
};

}  // namespace

// Memory is owned, never collected: dropping the unused cached assets is all there is to free.
void sys::clear_memory() { get_world().service<engine::asset_db>().unload_unused(); }

void sys::gm_command(s_message& msg) {
    if (msg.m_type != "speed_up") return;  // "gm_add_gold", "gm_add_exp" and the rest do nothing
    const std::string* text = msg.m_string.empty() ? nullptr : std::any_cast<std::string>(&msg.m_string[0]);
    float speed = 0.0f;
    std::string error;
    if (!text || !engine::parse_number(*text, 0.0f, std::numeric_limits<float>::max(), speed, error)) {
        engine::log::warning("developer command 'speed_up' ignored: its first text is not a speed of 0 or more");
        return;
    }
    engine::log::info("GameSpeedScale::" + *text);
    // The frame step sets the time scale from the game speed every frame, so the speed is what holds.
    m_game_speed = speed;
    get_world().set_time_scale(speed);
}

}  // namespace game
