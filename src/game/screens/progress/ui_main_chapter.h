#pragma once
// Stand-in for the chapter carousel until its cards and scroll view come: an "enter" button that
// takes the hero into the first main chapter as the carousel's confirm does, and "enter_2" into
// the second (the survival cave).
#include <cstdint>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace game {

class ui_main_chapter : public engine::component {
public:
    // The chapter the "enter" button goes to.
    static constexpr std::int32_t first_chapter = 2;
    static constexpr std::int32_t second_chapter = 3;  // "enter_2"

    // Makes the chapter the player's current one and builds its map, born point "0", by rope.
    void enter(std::int32_t chapter_id);

    void start() override;
};

}  // namespace game
