/*
 * Holds the confirm-purchase dialog's state and the ui_manager calls that open it. A call fetches
 * the dialog through opener with a shared path, then hands over either goods with their callbacks
 * or just a purchase kind, and the dialog activates its owner. When opener yields null, nothing is
 * shown and the arguments are dropped.
 */
#include "game/screens/shop/ui_buy_food.h"

#include "engine/assets/component_registry.h"
#include "engine/core/object.h"
#include "game/ui/ui_manager.h"

namespace game {

static const engine::register_component<ui_buy_food> registration{"ui_buy_food"};

namespace {
constexpr const char* confirm_buy_path = "ui_others/ui_confirm_buy";
}

void ui_buy_food::show(const std::string& title, const std::string& des,
                       std::vector<std::shared_ptr<item>> items, std::shared_ptr<item> exchange,
                       std::function<bool()> check, std::function<void()> ok) {
    m_purchase = purchase::goods;
    m_title = title;
    m_des = des;
    m_items = std::move(items);
    m_exchange = std::move(exchange);
    m_check = std::move(check);
    m_ok = std::move(ok);
    // Activated last, so code that runs on activation already finds the new contents.
    owner().set_active(true);
}

void ui_buy_food::show_purchase(purchase kind) {
    // Only the kind changes here: title, items and callbacks of an earlier show() stay stored, so
    // m_purchase tells whether they apply.
    m_purchase = kind;
    owner().set_active(true);
}

void ui_manager::show_buy_food() {
    if (auto* dialog = opener<ui_buy_food>(confirm_buy_path))
        dialog->show_purchase(ui_buy_food::purchase::stamina);
}

void ui_manager::show_buy_gold() {
    if (auto* dialog = opener<ui_buy_food>(confirm_buy_path))
        dialog->show_purchase(ui_buy_food::purchase::gold);
}

void ui_manager::show_confirm_buy(const std::string& title, const std::string& des,
                                  std::shared_ptr<item> goods, std::shared_ptr<item> exchange,
                                  std::function<bool()> check, std::function<void()> ok) {
    // The explicit vector type selects the overload below; a null goods becomes a list with one
    // null entry, not an empty list.
    show_confirm_buy(title, des, std::vector<std::shared_ptr<item>>{std::move(goods)}, std::move(exchange),
                     std::move(check), std::move(ok));
}

void ui_manager::show_confirm_buy(const std::string& title, const std::string& des,
                                  std::vector<std::shared_ptr<item>> goods, std::shared_ptr<item> exchange,
                                  std::function<bool()> check, std::function<void()> ok) {
    if (auto* dialog = opener<ui_buy_food>(confirm_buy_path))
        dialog->show(title, des, std::move(goods), std::move(exchange), std::move(check), std::move(ok));
}

}  // namespace game
