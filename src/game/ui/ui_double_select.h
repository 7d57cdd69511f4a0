#pragma once
// The two-button confirm dialog "ui_double_select": a title, a text, the two button texts, an
// optional price (an item id and count shown on the confirm button) and the confirm action.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace game {

class ui_double_select : public engine::component {
public:
    std::string m_title;
    std::string m_des;
    std::string m_ok_text;
    std::string m_close_text;
    std::int32_t m_price_item = 0;  // 0: no price shown
    std::int32_t m_price_num = 0;
    std::function<void()> m_ok;

    // Closes the dialog, then runs the confirm action.
    void confirm();
    // Closes the dialog; nothing runs.
    void close();
};

}  // namespace game
