#pragma once
// The confirm-purchase dialog ("ui_others/ui_confirm_buy"). Its body (charging, granting, the
// stamina and gold purchases) comes with the shop screens; for now it keeps what it was opened
// with and shows itself.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

class item;

class ui_buy_food : public engine::component {
public:
    enum class purchase { goods, stamina, gold };

    void show(const std::string& title, const std::string& des, std::vector<std::shared_ptr<item>> items,
              std::shared_ptr<item> exchange, std::function<bool()> check, std::function<void()> ok);
    // The stamina or gold purchase, priced and counted by the VIP level.
    void show_purchase(purchase kind);

    purchase m_purchase = purchase::goods;
    std::string m_title;
    std::string m_des;
    std::vector<std::shared_ptr<item>> m_items;
    std::shared_ptr<item> m_exchange;
    std::function<bool()> m_check;
    std::function<void()> m_ok;
};

}  // namespace game
