#pragma once
// A hint (an arrow, a fade) shown while a scroll view can still scroll towards its side: from
// when it starts and at every move of the view.
#include <cstdint>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/enum_values.h"
#include "engine/core/handle.h"

namespace engine {
class scroll_view;
}

namespace game {

class hide_on_scroll : public engine::component {
public:
    enum class position : std::int32_t { top = 0, bottom = 1, left = 2, right = 3 };
    friend constexpr engine::enum_values<position, 4> declared_values(position) {
        return {"hide_on_scroll.position", {position::top, position::bottom, position::left, position::right}};
    }
    static void describe(engine::fields<hide_on_scroll>& f) {
        f("m_scroll", &hide_on_scroll::m_scroll)("m_position", &hide_on_scroll::m_position);
    }

    void start() override;
    // Whether the hint shows for the view as it stands: top while a vertical view is below 0.8,
    // bottom while above 0.2, left while a horizontal view is past 0.2, right while before 0.8.
    bool shown() const;

    engine::weak<engine::scroll_view> m_scroll;
    position m_position = position::top;

private:
    void refresh();
};

}  // namespace game
