#pragma once
// The corpse of a unit killed by force: sinks and goes.
#include "engine/core/component.h"

namespace game {

class unit_die : public engine::component {
public:
    void start() override;
};

}  // namespace game
