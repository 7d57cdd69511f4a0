#pragma once
// A scratch component a scene may carry: it keeps its object across scene loads and gives a
// button the handbook screen.
#include "engine/core/component.h"

namespace game {

class test : public engine::component {
public:
    void start() override;
    void OpenHandbook();
};

}  // namespace game
