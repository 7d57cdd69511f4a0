#include "game/ui/ui_manager.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/core/world.h"
#include "engine/store/kv_store.h"
#include "game/core/cmessage_center.h"
#include "game/data/enums.h"
#include "game/data/game_data.h"
#include "engine/services/platform_services.h"
#include "game/core/sys.h"
#include "game/ui/inpc_talk.h"
#include "game/ui/ui_double_select.h"
#include "game/ui/ui_defeated.h"
#include "game/ui/ui_fade.h"
#include "game/ui/ui_levelup.h"
#include "game/ui/widget_paths.h"

namespace game {

static const engine::register_component<ui_manager> registration{"ui_manager"};

engine::object* ui_manager::screen(std::string_view path) const {
    engine::object* found = m_root ? m_root->find(path) : nullptr;
    if (!found) engine::log::error("uiNameError " + std::string(path));
    return found;
}

engine::object* ui_manager::switch_on(std::string_view path) const {
    engine::object* found = screen(path);
    if (found) found->set_active(true);
    return found;
}

bool ui_manager::show_login() { return switch_on("ui_login") != nullptr; }

void ui_manager::show(const std::string& name) {
    engine::object* next = screen(name);
    if (!next) return;
    if (!m_ui_stask.empty())
        if (engine::object* top = m_ui_stask.back().get()) top->set_active(false);
    m_ui_stask.emplace_back(next);
    next->set_active(true);
    auto& store = get_world().service<engine::kv_store>();
    const std::string key = "first_open_" + name;
    if (!store.has_key(key) &&
        game_data::instance().get_t_guidestory(static_cast<std::int32_t>(e_story_type::UI), name))
        store.set_string(key, "");
}

bool ui_manager::show(const std::string& name, std::int32_t index) {
    engine::object* target = screen(name);
    if (!target) return false;
    for (engine::component* c : target->get_components<engine::component>())
        if (auto* talk = dynamic_cast<INpcTalk*>(c)) return talk->show_tab(index);
    engine::log::error("uiNameError " + name + " has no tabs");
    return false;
}

void ui_manager::hide_ui() {
    for (const auto& s : m_ui_stask)
        if (engine::object* o = s.get()) o->set_active(false);
    m_ui_stask.clear();
}

bool ui_manager::is_open(std::string_view name) const {
    const engine::object* top = m_ui_stask.empty() ? nullptr : m_ui_stask.back().get();
    return top && top->name() == name;
}

void ui_manager::next_ui(std::function<void()> action) { m_ui_queue.push_back(std::move(action)); }

void ui_manager::set_mask(bool cannot_operate) {
    if (engine::object* mask = screen("mask_enabled")) mask->set_active(cannot_operate);
}

void ui_manager::black_to(float seconds) {
    if (engine::object* mask = switch_on("mask_black"))
        if (auto* fade = mask->get_component<ui_fade>()) fade->fade_in(seconds);
}

void ui_manager::black_from(float seconds) {
    if (engine::object* mask = switch_on("mask_black"))
        if (auto* fade = mask->get_component<ui_fade>()) fade->fade_out(seconds);
}

void ui_manager::show_main_gui() { show("main_gui"); }

namespace {

void switch_off_children(engine::object* parent) {
    if (!parent) return;
    for (const auto& child : parent->children()) child->set_active(false);
}

}  // namespace

void ui_manager::hide_others_ui() {
    std::erase_if(m_ui_stask, [](const engine::weak<engine::object>& s) {
        engine::object* o = s.get();
        if (o && o->name() == "main_gui") return false;
        if (o) o->set_active(false);
        return true;
    });
    if (!m_ui_stask.empty())
        if (engine::object* top = m_ui_stask.back().get()) top->set_active(true);
    switch_off_children(screen("ui_others"));
}

void ui_manager::hide_detailed() { switch_off_children(screen("ui_detailed")); }

void ui_manager::show_defeated(e_defeated_reason reason) {
    if (engine::object* panel = switch_on("ui_defeated"))
        if (auto* defeat = panel->get_component<ui_defeated>()) defeat->init(reason);
}

void ui_manager::quit_game(const std::string& title, const std::string& des) {
    engine::object* panel = switch_on("ui_quit_game");
    if (!panel) return;
    set_child_text(*panel, "title/name", title);
    set_child_text(*panel, "des", des);
    auto* b = child_widget<engine::button>(*panel, "Button");
    if (!b) return;
    b->on_click().clear();
    b->on_click().add(*this, [] {
        if (sys* root = sys::instance()) root->quit_game();
    });
}

void ui_manager::show_net_error() { switch_on("ui_net_error"); }

void ui_manager::hide_net_error() {
    if (engine::object* panel = screen("ui_net_error")) panel->set_active(false);
}

void ui_manager::show_levelup(std::int32_t pre, std::int32_t now, bool vip) {
    if (engine::object* popup = screen("ui_others/ui_levelup"))
        if (auto* levelup = popup->get_component<ui_levelup>()) levelup->init(pre, now, vip);
}

namespace {

ui_double_select* dialog_of(engine::object* panel) {
    ui_double_select* d = panel ? panel->get_component<ui_double_select>() : nullptr;
    if (panel && !d) engine::log::error("ui_double_select has no dialog component");
    return d;
}

}  // namespace

void ui_manager::show_confirm_normal(const std::string& title, const std::string& des, std::function<void()> ok,
                                     const std::string& ok_text, const std::string& close_text) {
    ui_double_select* d = dialog_of(switch_on("ui_double_select"));
    if (!d) return;
    d->m_title = title;
    d->m_des = des;
    d->m_ok_text = ok_text;
    d->m_close_text = close_text;
    d->m_price_item = d->m_price_num = 0;
    d->m_ok = std::move(ok);
}

void ui_manager::show_confirm_normal(const std::function<std::string()>& title,
                                     const std::function<std::string()>& des, std::int32_t price_item,
                                     std::int32_t price_num, std::function<void()> ok) {
    show_confirm_normal(title ? title() : std::string(), des ? des() : std::string(), std::move(ok), "", "");
    if (ui_double_select* d = dialog_of(m_root ? m_root->find("ui_double_select") : nullptr)) {
        d->m_price_item = price_item;
        d->m_price_num = price_num;
    }
}

void ui_manager::hide_confirm() {
    if (ui_double_select* d = dialog_of(screen("ui_double_select"))) d->close();
}

void ui_manager::show_advise() {
    auto& data = game_data::instance();
    const engine::weak<ui_manager> self(this);
    show_confirm_normal(
        "", data.get_t_language("t_localization_257"),
        [self] {
            if (!self) return;
            self->get_world().service<engine::platform_services>().open_store_page(
                "market://details?id=" + game_data::instance().appid, "");
        },
        "", "");
}

void ui_manager::show_story(bool shown) {
    if (engine::object* panel = screen("ui_others/ui_story")) panel->set_active(shown);
}

void ui_manager::show_win() { switch_on("ui_win"); }

void ui_manager::show_buy_card() { switch_on("ui_others/ui_buy_card"); }

void ui_manager::start() {
    if (auto* bus = cmessage_center::instance()) bus->add_handle(this);
}

void ui_manager::on_destroy() {
    if (auto* bus = cmessage_center::instance()) bus->remove_handle(this);
}

void ui_manager::update() {
    if (m_wait_ui || !is_open("main_gui") || m_ui_queue.empty()) return;
    // Taken off first: the action may queue more.
    std::function<void()> action = std::move(m_ui_queue.front());
    m_ui_queue.pop_front();
    if (action) action();
}

void ui_manager::message(s_message& msg) {
    if (msg.m_type == "enter_dungeon") m_ui_queue.clear();
}

ui_manager* screens() {
    const sys* root = sys::instance();
    return root ? root->m_ui_manager.get() : nullptr;
}

}  // namespace game
