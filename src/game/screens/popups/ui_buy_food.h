#pragma once
// The confirm-purchase dialog ("ui_others/ui_confirm_buy"): goods and one price. Its ok button
// checks, buys through the profile, runs the caller's follow-up and closes; the whole press
// commits as one save, and a refusal leaves nothing changed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

class item;

class ui_buy_food : public engine::component {
public:
    void start() override;

    void show(const std::string& title, const std::string& des, std::vector<std::shared_ptr<item>> items,
              std::shared_ptr<item> exchange, std::function<bool()> check, std::function<void()> ok);
    void show(const std::string& title, const std::string& des, std::shared_ptr<item> items,
              std::shared_ptr<item> exchange, std::function<bool()> check, std::function<void()> ok);
    // Gives the goods icons back to the pool and shows the dialog.
    void Init();
    void hide();

private:
    // One press of ok: check, pay and grant, follow-up, close, save; sound 65 whatever happens.
    void purchase(const std::vector<std::shared_ptr<item>>& items, const std::shared_ptr<item>& exchange,
                  const std::function<bool()>& check, const std::function<void()>& ok);
    bool m_bound = false;
};

}  // namespace game
