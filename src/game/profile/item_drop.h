#pragma once
// A pickup lying in a map: carries one item; when it goes, its factory forgets it.
#include <memory>

#include "engine/core/component.h"

namespace game {

class item;

class item_drop : public engine::component {
public:
    std::shared_ptr<item> m_item;

    void on_destroy() override;
};

}  // namespace game
