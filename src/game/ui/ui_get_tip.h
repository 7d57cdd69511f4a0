#pragma once
// The "you got" popup: a title with the icon, name and description of what was got.
#include <string>

#include "engine/core/component.h"

namespace game {

class ui_get_tip : public engine::component {
public:
    std::string m_title;
    std::string m_icon;
    std::string m_name;
    std::string m_des;

    // Fills the popup, shows it and plays its sound.
    void init(const std::string& title, const std::string& icon, const std::string& name, const std::string& des);
};

}  // namespace game
