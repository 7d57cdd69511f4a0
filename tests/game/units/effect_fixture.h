#pragma once
// A small scene for effect objects: units with bodies on the unit layer, walls, effect objects
// carrying one kind, and every strike recorded instead of resolved.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "game/combat/skill.h"
#include "game/units/skills/skill_base.h"
#include "game/units/ai/unit_ai.h"
#include "game/units/ai/unit_move.h"
#include "unit_fixture.h"

namespace unit_test {

class effect_world : public unit_world {
public:
    effect_world() {
        w.service<game::strike_resolver>().m_override = [this](const game::strike_call& c) {
            strikes.push_back(c);
            return lands;
        };
    }

    // A unit of row `id` standing at `pos` with a capsule body, facing +z.
    game::unit_ex& body(const std::string& name, glm::vec3 pos, std::int32_t camp, std::int32_t id = 100,
                        bool with_ai = false, bool hero = false) {
        engine::object& o = w.create_object(name);
        o.set_layer(game::unit_ex::unit_layer);
        o.get_transform().set_position(pos);
        auto& cc = o.add_component<engine::character_controller>();
        cc.set_radius(0.4f);
        cc.set_height(1.8f);
        cc.set_center({0.0f, 0.9f, 0.0f});
        o.add_component<game::unit_move>();
        if (with_ai && !hero) o.add_component<game::unit_ai>();
        game::unit_ex& u = make_unit_on(o, id, hero);
        u.m_camp = camp;
        return u;
    }

    // A skill released by `from`.
    std::shared_ptr<game::skill> skill_of(game::unit_ex& from, std::int32_t id = 0) {
        auto s = std::make_shared<game::skill>();
        s->m_id = id;
        s->m_release = &from;
        return s;
    }

    // A static box of that size and layer centred at `pos`.
    engine::object& wall(glm::vec3 pos, glm::vec3 size, int layer = 9) {
        engine::object& o = w.create_object("wall");
        o.set_layer(layer);
        o.get_transform().set_position(pos);
        o.add_component<engine::box_collider>().set_size(size);
        return o;
    }

    // An object at `pos` carrying effect kind T with `with_skill`.
    template <class T>
    T& effect(glm::vec3 pos, const std::shared_ptr<game::skill>& with_skill,
              const std::string& name = "effect") {
        engine::object& o = w.create_object(name);
        o.set_layer(2);
        o.get_transform().set_position(pos);
        auto& kind = o.add_component<T>();
        kind.m_skill = with_skill;
        return kind;
    }

    // A hidden template to copy where strikes land.
    engine::object& hit_template() {
        engine::object& o = w.create_object("spark");
        o.set_active(false);
        return o;
    }

    int strikes_on(const game::unit_ex& u) const {
        int n = 0;
        for (const auto& s : strikes) n += s.target == &u ? 1 : 0;
        return n;
    }

    // Visible top-level objects of that name.
    int count_named(const std::string& name) const {
        int n = 0;
        for (const auto& o : w.roots())
            n += o->name() == name && !o->is_destroying() && o->active_self() ? 1 : 0;
        return n;
    }

    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) frame(dt);
    }

    std::vector<game::strike_call> strikes;
    bool lands = true;

private:
    game::unit_ex& make_unit_on(engine::object& o, std::int32_t id, bool hero) {
        if (hero) o.add_component<game::unit_player>();
        auto& u = o.add_component<game::unit_ex>();
        u.m_config = "striker";
        u.m_data = std::make_unique<game::unit_data>();
        u.m_data->m_id = id;
        u.m_data->init();
        u.m_data->m_unit = &u;
        u.m_data->recover_hp(1.0f);
        u.load_xml();
        return u;
    }
};

}  // namespace unit_test
