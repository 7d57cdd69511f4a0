// A frame of a hundred live units, each playing its action sets: the sample content's units, and
// units looping a set of a dozen commands every frame, which is mostly the command lookup. Then
// the look: a hundred dressed units flashing, with a pass building every bone matrix as a window
// backend would, beside the same units bare; and dressing six slots.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/asset_db.h"
#include "engine/assets/prefab.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/units/core/common_effect.h"
#include "game/units/core/unit_ex.h"
#include "game/units/look/unit_render_part.h"
#include "sample_units.h"

namespace {

constexpr float frame_time = 1.0f / 60;

static void hundred_units_frame(benchmark::State& state) {
    engine::log::capture quiet;
    engine::world w;
    game::sys* root = bench::sample_root(w, state);
    if (!root) return;
    w.step(frame_time);
    bench::hundred_monsters(*root);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 60 == 0)
            for (const auto& u : root->m_units)
                if (game::unit_ex* unit = u.get()) unit->action("attack");
        w.step(frame_time);
    }
}
BENCHMARK(hundred_units_frame)->Unit(benchmark::kMicrosecond);

// One description whose "loop" set runs its dozen commands at every step and starts again.
const char* const dozen_commands = R"(<unit>
  <actions name="loop">
    <atcion type="angle_lock" time="0"/>
    <atcion type="rot_speed" v0="12" time="0"/>
    <atcion type="super_armor" time="0"/>
    <atcion type="shield" v0="5" time="0"/>
    <atcion type="move_skill_time" v0="0.5" time="0"/>
    <atcion type="invincibility_time" v0="0.2" time="0"/>
    <atcion type="set_animator_float" v0="speed" v1="1.5" time="0"/>
    <atcion type="show_object" time="0"/>
    <atcion type="off_super_armor" time="0"/>
    <atcion type="angle_unlock" time="0"/>
    <atcion type="hide_ui" time="0"/>
    <atcion type="stop_music" time="0"/>
    <atcion type="restart" time="0"/>
  </actions>
</unit>)";

// Assets held as texts by their paths.
class text_assets : public engine::asset_source {
public:
    explicit text_assets(std::vector<std::pair<std::string_view, const char*>> texts) : m_texts(std::move(texts)) {}
    std::optional<std::string> read(std::string_view path) override {
        for (const auto& [name, text] : m_texts)
            if (path == name) return std::string(text);
        return std::nullopt;
    }
    bool contains(std::string_view path) override { return read(path).has_value(); }

private:
    std::vector<std::pair<std::string_view, const char*>> m_texts;
};

std::shared_ptr<text_assets> one_description() {
    return std::make_shared<text_assets>(std::vector<std::pair<std::string_view, const char*>>{
        {"xml/unit/bench_dozen", dozen_commands}});
}

static void hundred_units_dozen_commands_frame(benchmark::State& state) {
    engine::log::capture quiet;
    engine::world w;
    w.service<engine::asset_db>().add_source(one_description());
    w.create_object("bus").add_component<game::cmessage_center>();
    w.create_object("sys").add_component<game::sys>();
    w.step(frame_time);
    game::unit_ex* first = nullptr;
    for (int i = 0; i < 100; ++i) {
        auto& u = w.create_object("unit_" + std::to_string(i)).add_component<game::unit_ex>();
        u.m_xml_asset = "xml/unit/bench_dozen";
        u.m_start_action = "loop";
        if (!first) first = &u;
    }
    w.step(frame_time);
    for (auto _ : state) {
        first->m_shield = 0.0f;
        w.step(frame_time);
    }
    if (first->m_shield != 5.0f) state.SkipWithError("the loop set did not play");
    state.SetItemsProcessed(state.iterations() * 100 * 13);
}
BENCHMARK(hundred_units_dozen_commands_frame)->Unit(benchmark::kMicrosecond);

// The same hundred units as receivers of 200 bus messages a frame, none of them a unit's.
static void hundred_units_two_hundred_messages_frame(benchmark::State& state) {
    engine::log::capture quiet;
    engine::world w;
    w.service<engine::asset_db>().add_source(one_description());
    auto& bus = w.create_object("bus").add_component<game::cmessage_center>();
    w.create_object("sys").add_component<game::sys>();
    for (int i = 0; i < 100; ++i)
        w.create_object("unit_" + std::to_string(i)).add_component<game::unit_ex>().m_xml_asset =
            "xml/unit/bench_dozen";
    w.step(frame_time);
    const std::string names[] = {"updata_res", "create_unit", "task_judge", "restart_ui_skill"};
    for (auto _ : state) {
        for (int m = 0; m < 200; ++m) bus.add_message(names[m % 4]);
        bus.dispatch(frame_time);
    }
}
BENCHMARK(hundred_units_two_hundred_messages_frame)->Unit(benchmark::kMicrosecond);

// A unit on the sample skeleton with its skin and three dressed parts (four render parts), in a
// looping animator state whose behaviour runs two timed commands each loop; bare, only its unit.
const char* const dresser_template = R"(<prefab>
  <object name="dresser">
    <component type="unit_ex" m_xml_asset="xml/unit/bench_dresser" m_show_obj="dresser/model"/>
    <object name="model" model="mesh/hero">
      <component type="animator" m_controller="anim/bench_swing"/>
      <object name="hero_skin">
        <component type="skinned_mesh_renderer" m_materials="material/hero_skin"/>
        <component type="unit_render_part"/>
      </object>
    </object>
  </object>
</prefab>)";
const char* const bare_template = R"(<prefab>
  <object name="bare"><component type="unit_ex" m_xml_asset="xml/unit/bench_bare"/></object>
</prefab>)";
const char* const dresser_description = R"(<unit>
  <default_part name="body"/>
  <default_part name="head"/>
  <default_part name="glov"/>
  <part name="body"><mesh bone="" type="body" part="body_mesh" pack="prefab/part/body"/></part>
  <part name="head"><mesh bone="" type="head" part="head_mesh" pack="prefab/part/head"/></part>
  <part name="glov"><mesh bone="" type="glov" part="glov_mesh" pack="prefab/part/glov"/></part>
  <part name="helm"><mesh bone="" type="head" part="head_mesh" pack="prefab/part/helm"/></part>
  <part name="pauldrons"><mesh bone="" type="shoulder" part="shoulder_mesh" pack="prefab/part/pauldrons"/></part>
  <part name="gloves"><mesh bone="" type="glov" part="glov_mesh" pack="prefab/part/gloves"/></part>
  <part name="sword"><mesh bone="Bip01 R Hand" type="weapon" pack="prefab/part/sword"/></part>
  <part name="armor"><mesh bone="" type="body" part="body_mesh" pack="prefab/part/armor"/></part>
  <part name="boots"><mesh bone="" type="shoe" part="shoe_mesh" pack="prefab/part/boots"/></part>
</unit>)";
const char* const swing_controller = R"(<animator_controller default="swing">
  <state name="swing" length="0.5" loop="true">
    <behaviour type="unit_action" m_time_actions="0.2|angle_lock;0.6|angle_unlock"/>
  </state>
</animator_controller>)";

// A world on the sample content with the look assets above; false (skipped) when it cannot load.
bool look_world(benchmark::State& state, engine::world& w) {
    if (!bench::sample_root(w, state)) return false;
    w.service<engine::asset_db>().add_source(std::make_shared<text_assets>(
        std::vector<std::pair<std::string_view, const char*>>{{"prefab/unit/bench_dresser", dresser_template},
                                                              {"prefab/unit/bench_bare", bare_template},
                                                              {"xml/unit/bench_dresser", dresser_description},
                                                              {"xml/unit/bench_bare", "<unit/>"},
                                                              {"anim/bench_swing", swing_controller}}));
    w.step(frame_time);
    return true;
}

std::vector<game::unit_ex*> hundred_units(engine::world& w, const char* path) {
    std::vector<game::unit_ex*> units;
    auto& assets = w.service<engine::asset_db>();
    for (int i = 0; i < 100; ++i) {
        engine::prefab_result built = engine::instantiate_prefab(w, assets, path);
        game::unit_ex* u = built.root()->get_component<game::unit_ex>();
        u->get_transform().set_position(
            {static_cast<float>(i % 10) * 2.0f, 0.0f, static_cast<float>(i / 10) * 2.0f});
        units.push_back(u);
    }
    w.step(frame_time);
    w.step(frame_time);
    return units;
}

// Every unit hit every tenth frame, so some flash in every frame; the units turn a little, so
// every bone's world matrix is computed afresh for the skin pass.
void look_frames(benchmark::State& state, const char* path) {
    engine::log::capture quiet;
    engine::world w;
    if (!look_world(state, w)) return;
    const std::vector<game::unit_ex*> units = hundred_units(w, path);
    std::vector<engine::skinned_mesh_renderer*> skins;
    for (game::unit_ex* u : units)
        for (auto* r : u->owner().get_components_in_children<engine::skinned_mesh_renderer>())
            skins.push_back(r);
    std::vector<glm::mat4> matrices;
    std::size_t frame = 0, bones = 0;
    for (auto _ : state) {
        for (std::size_t i = frame % 10; i < units.size(); i += 10) units[i]->m_while = 1.0f;
        for (game::unit_ex* u : units)
            u->get_transform().set_euler_angles({0.0f, static_cast<float>(frame), 0.0f});
        w.step(frame_time);
        for (const auto* r : skins) {
            r->skin_matrices(matrices);
            bones += matrices.size();
        }
        benchmark::DoNotOptimize(matrices.data());
        ++frame;
    }
    state.counters["render_parts"] = static_cast<double>(units.front()->m_render_parts.size());
    state.counters["bones_a_frame"] = static_cast<double>(bones) / static_cast<double>(state.iterations());
}

static void hundred_dressed_units_flashing_frame(benchmark::State& state) {
    look_frames(state, "prefab/unit/bench_dresser");
}
BENCHMARK(hundred_dressed_units_flashing_frame)->Unit(benchmark::kMicrosecond);

// The baseline: the same hundred units, hit and turned the same way, with nothing to show.
static void hundred_bare_units_frame(benchmark::State& state) {
    look_frames(state, "prefab/unit/bench_bare");
}
BENCHMARK(hundred_bare_units_frame)->Unit(benchmark::kMicrosecond);

// The hero changing all six equipment slots, and the frame that clears what came off.
static void change_part_of_six_slots(benchmark::State& state) {
    engine::log::capture quiet;
    engine::world w;
    if (!look_world(state, w)) return;
    game::unit_ex* u = hundred_units(w, "prefab/unit/bench_dresser").front();
    const char* const worn[] = {"helm", "pauldrons", "gloves", "sword", "armor", "boots"};
    for (auto _ : state) {
        for (const char* name : worn) u->change_part(name);
        w.step(frame_time);
    }
    if (u->m_parts.size() != 6) state.SkipWithError("the six slots were not dressed");
}
BENCHMARK(change_part_of_six_slots)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
