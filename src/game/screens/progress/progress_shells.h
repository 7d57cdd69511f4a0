#pragma once
// Progress screens whose bodies come later: the challenge task panel and the two stela screens.
// For now each keeps what it was opened with and shows (or hides) itself.
#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace game {

enum class e_trigger_type : std::int32_t;

// "ui_others/ui_task".
class ui_task : public engine::component {
public:
    void show();
    void close();
};

// "ui_stela".
class ui_stela : public engine::component {
public:
    void Init(e_trigger_type type, const std::string& langcode);
    e_trigger_type m_type{};
    std::string m_langcode;
};

// "ui_stela_normal".
class ui_stela_normal : public engine::component {
public:
    void Init(const std::string& langcode);
    std::string m_langcode;
};

}  // namespace game
