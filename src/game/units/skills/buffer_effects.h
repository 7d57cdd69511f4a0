#pragma once
// The periodic effects of bleed, interval and thunder buffs: a component on a child object of the
// carrier, ticking until the buff's end destroys that object.
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class buffer;
class skill;
class unit_ex;

// The skill a buff or rune strikes with, at level 0, laid by `releaser`.
std::shared_ptr<skill> create_effect_skill(std::int32_t id, unit_ex* releaser);

class buffer_effect : public engine::component {
public:
    std::shared_ptr<skill> m_skill;
    buffer* m_buffer = nullptr;  // outlives the ticks: its end destroys this object first

    // Takes the buff's skill (value 0) and repeats the tick every value-1 seconds from now on.
    void init(buffer& buff);

protected:
    virtual void read_values(const buffer&) {}
    virtual void release() = 0;
};

class buffer_liu_xue final : public buffer_effect {
public:
    glm::vec3 m_pos{0.0f};  // where the carrier was at the last tick

    void release() override;
};

class buffer_interval final : public buffer_effect {
public:
    void release() override;
};

class buffer_luo_lei final : public buffer_effect {
public:
    std::int32_t m_num = 1;  // most units struck per tick
    float m_range = 10.0f;   // metres around the buff's releaser

    void read_values(const buffer& buff) override;
    void release() override;
};

}  // namespace game
