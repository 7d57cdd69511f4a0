#pragma once
// A grid tile with numbered decoration variants, each child named by its decimal number.
#include <cstdint>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class object;
}

namespace game {

class tile : public engine::component {
public:
    static void describe(engine::fields<tile>& f);

    engine::weak<engine::object> m_tile_obj;
    std::vector<engine::weak<engine::object>> m_decorates;

    // Shows one decoration picked at random (the others stay as they are).
    void random_decorate();
    // Shows every decoration named by the decimal text of id.
    void show_decorate(std::int32_t id);
    // The number of the first shown decoration in list order (names that are no number are
    // passed over); -2 when none is shown.
    std::int32_t get_decorate_id() const;
};

}  // namespace game
