/*
 * Passes UI manager calls on to the screens opener returns: the notice is switched on, while the
 * ad setters just store their string for the ad screen. A null from opener drops the call.
 */
#include "game/screens/login/notice_shells.h"

#include "engine/core/object.h"
#include "game/ui/ui_manager.h"

namespace game {

static const engine::register_component<ui_notice> notice_registration{"ui_notice"};
static const engine::register_component<ui_ad> ad_registration{"ui_ad"};

void ui_notice::show_notice() { owner().set_active(true); }

void ui_manager::show_notice() {
    if (auto* notice = opener<ui_notice>("ui_others/ui_notice")) notice->show_notice();
}

void ui_manager::set_ad_url(const std::string& url) {
    if (auto* ad = opener<ui_ad>("ui_ad")) ad->m_ad_url = url;
}

void ui_manager::set_ad_code(const std::string& code) {
    if (auto* ad = opener<ui_ad>("ui_ad")) ad->m_ad_code = code;
}

}  // namespace game
