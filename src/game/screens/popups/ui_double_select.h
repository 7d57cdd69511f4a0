#pragma once
// The two-button confirm dialog "ui_double_select": a title, a text, an ok button showing a
// label or a price, and a close button. The dialog object is its own backdrop button. Texts are
// fixed, or live: read again every frame while shown, so a countdown stays current.
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"

namespace game {

class item;

class ui_double_select : public engine::component {
public:
    using text_provider = std::function<std::string()>;

    static void describe(engine::fields<ui_double_select>& f) { f("m_button", &ui_double_select::m_button); }

    void start() override;
    void update() override;

    // Fixed texts. An empty button label takes the default one ("t_back_button_02" for ok,
    // "t_back_button_01" for close).
    void show(const std::string& des, std::function<void()> ok);
    void show(const std::string& title, const std::string& des, std::function<void()> ok,
              const std::string& ok_button, const std::string& close_button);
    // Live texts, with labels or with the price `ok_button` (its count and icon) on the ok button.
    void show(text_provider title, text_provider des, std::function<void()> ok, const std::string& ok_button,
              const std::string& close_button);
    void show(text_provider title, text_provider des, std::function<void()> ok,
              const std::shared_ptr<item>& ok_button, const std::string& close_button);

    void show_button_text(const std::string& ok, const std::string& close);
    void show_button_num(const item& citem, const std::string& close);
    void show_text(const std::string& title, const std::string& des);
    // The ok button's only action: switch off, run `ok`, then sound 1.
    void add_ok(std::function<void()> ok);
    // Switches the dialog off with sound 1; the ok action does not run.
    void hide();

    engine::weak<engine::button> m_button;  // the ok button ("frame/ok")
    text_provider title;
    text_provider des;
    bool dyna = false;

private:
    void bind_closers();
    void show_live(text_provider title_of, text_provider des_of, std::function<void()> ok);
    bool m_bound = false;
};

}  // namespace game
