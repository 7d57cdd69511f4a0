// Prefab files built inside others, and enum fields that take only their declared values.
#include <gtest/gtest.h>

#include "engine/assets/asset_db.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/prefab.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"

namespace {

// The one component these tests put in files. Its two weak references take different targets:
// m_target an object, m_self another component of this same type.
struct include_probe : engine::component {
    static void describe(engine::fields<include_probe>& f) {
        f("m_target", &include_probe::m_target)("m_self", &include_probe::m_self)("m_label",
                                                                                  &include_probe::m_label);
    }
    engine::weak<engine::object> m_target;
    engine::weak<include_probe> m_self;
    std::string m_label;
};
// Runs its constructor before main, so the type is known by the time a prefab is built. The string
// is what files write in type='...', so changing it breaks both the fixtures and the texts below.
const engine::register_component<include_probe> registration{"include_probe"};

// gtest makes a new fixture for each test, so no objects carry over from one test to the next. The
// world must stay declared above the reference that is taken from it.
struct prefab_include : ::testing::Test {
    engine::world w;
    engine::asset_db& assets = w.service<engine::asset_db>();
    void SetUp() override { assets.set_builtin_root(DELVE_TEST_DIR "/engine/assets/fixtures"); }
    // Builds from text instead of a file. The name given here is what errors report as the file,
    // hence the "main.xml:" in the expected messages.
    engine::prefab_result build(const std::string& text) { return engine::build_prefab(w, text, "main.xml"); }
};

// The fixture brings in the same hud twice, once under top/panel and once at the top level, so a
// path resolved against the wrong copy shows up as a wrong pointer.
TEST_F(prefab_include,
       an_included_file_is_built_in_place_with_its_own_paths_and_the_includer_reaches_into_it) {
    const auto r = engine::instantiate_prefab(w, assets, "include/outer");
    ASSERT_TRUE(r.ok()) << r.error;
    // At the top level the included objects count as the file's own top objects.
    ASSERT_EQ(r.roots.size(), 2u);
    // The second root comes from an include, yet it is listed beside the file's own object and
    // keeps its own name.
    EXPECT_EQ(r.roots[1]->name(), "hud");
    engine::object* top = w.find("top");
    ASSERT_NE(top, nullptr);
    engine::object* bar = top->find("panel/hud/bar");
    ASSERT_NE(bar, nullptr);
    // This reference is set in the including file and points at an object that the include made,
    // so it can only be resolved once the included objects exist.
    EXPECT_EQ(top->get_component<include_probe>()->m_target.get(), bar);
    // Each copy's paths are counted from its own top objects, nested includes too.
    const auto* inner = top->find("panel/hud")->get_component<include_probe>();
    EXPECT_EQ(inner->m_target.get(), bar);
    // The second copy must find its own bar. Comparing with the bar under top would pass for the
    // first copy only.
    EXPECT_EQ(r.roots[1]->get_component<include_probe>()->m_target.get(), r.roots[1]->find("bar"));
    const auto* leaf = bar->find("leaf")->get_component<include_probe>();
    EXPECT_EQ(leaf->m_self.get(), leaf);
}

std::string deep_include() {
    std::string text = "<prefab>";
    for (int i = 0; i < engine::max_prefab_depth; ++i) text += "\n<object name='n'>";
    text += "\n<include prefab='include/leaf'/>";
    for (int i = 0; i < engine::max_prefab_depth; ++i) text += "</object>";
    return text + "</prefab>";
}

TEST_F(prefab_include,
       a_missing_file_a_cycle_a_path_outside_or_too_deep_a_tree_is_refused_and_nothing_stays) {
    // An error has to begin with starts, which pins the file, line and place, and to have holds
    // somewhere in it, for the part that follows.
    struct bad_case {
        std::string text;
        std::string starts;
        std::string holds;
    };
    // Errors name the file in which the fault lies, not the one that was built: the missing file
    // and the cycle are reported at a line of a fixture. The outside case does have a top/panel,
    // but in the including file, which an included file's paths may not reach. The depth case is
    // reported at the include's line in main.xml, since it is the nesting there that leaves no
    // room.
    const bad_case cases[] = {
        {"<prefab><object name='top'>\n<include prefab='include/missing'/></object></prefab>",
         "include/missing:3: m/include: include/nowhere: no such prefab", ""},
        {"<prefab><object name='top'>\n<include prefab='include/cycle_a'/></object></prefab>",
         "include/cycle_b:4: b/include: include/cycle_a: include cycle",
         "main.xml -> include/cycle_a -> include/cycle_b -> include/cycle_a"},
        {"<prefab><object name='top'><object name='panel'/>\n<include "
         "prefab='include/outside'/></object></prefab>",
         "include/outside:3: o [include_probe]: m_target: no object at path 'top/panel'", ""},
        {"<prefab>\n<objects name='top'/></prefab>", "main.xml:2: prefab: objects: unknown element", ""},
        {"<prefab><object name='top'>\n<include/></object></prefab>",
         "main.xml:2: top/include: prefab: no file named", ""},
        {deep_include(), "main.xml:" + std::to_string(engine::max_prefab_depth + 2) + ": ",
         "include/leaf: objects nest deeper than " + std::to_string(engine::max_prefab_depth) + " levels"},
    };
    for (const auto& c : cases) {
        const auto r = build(c.text);
        EXPECT_FALSE(r.ok());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(r.error.rfind(c.starts, 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.holds), std::string::npos) << r.error;
    }
    // Destroys take effect at the end of a frame, so the lookups below come after a step. "top"
    // and "n" are the names the refused texts give their outer objects.
    w.step(0.016f);
    EXPECT_EQ(w.find("top"), nullptr);
    EXPECT_EQ(w.find("n"), nullptr);
}

// A set edits a component that the include has already made; it never adds one. The first build
// shows that a single bad set refuses the whole file, the second that the good set works alone.
TEST_F(prefab_include, a_set_in_an_include_overrides_fields_of_included_components_after_their_own) {
    // The path hud/bar is valid and the first set is fine; what fails is that bar carries no
    // include_probe to edit.
    const auto r = build(
        "<prefab><object name='mark'/>\n<include prefab='include/hud'>"
        "<set object='hud'><component type='include_probe' m_label='edited' m_target='mark'/></set>"
        "<set object='hud/bar'><component type='include_probe' m_label='bar' enabled='false'/></set>"
        "</include></prefab>");
    ASSERT_FALSE(r.ok()) << "hud/bar has no probe of its own";
    EXPECT_NE(r.error.find("include_probe: the included object has no such component"), std::string::npos) << r.error;
    w.step(0.016f);

    const auto ok = build(
        "<prefab><object name='mark'/>\n<include prefab='include/hud'>"
        "<set object='hud'><component type='include_probe' m_label='edited' m_target='mark'/></set>"
        "</include></prefab>");
    ASSERT_TRUE(ok.ok()) << ok.error;
    const auto* probe = w.find("hud")->get_component<include_probe>();
    EXPECT_EQ(probe->m_label, "edited");
    // mark is a top object of the including text and no part of hud, so the path would not resolve
    // if it were counted from the included file.
    EXPECT_EQ(probe->m_target.get(), w.find("mark")) << "the including file's paths resolve the set's references";
    // A set that added a component instead of editing the one present would make this three.
    EXPECT_EQ(w.find("hud")->get_components_in_children<include_probe>(true).size(), 2u) << "nothing added";
    // The tree built above stays in the world, so the cases below check errors only and do not
    // look for leftovers by name.
    w.step(0.016f);

    struct bad_case {
        const char* set;
        const char* holds;
    };
    const bad_case cases[] = {
        {"<set object='nowhere'/>", "nowhere: no such included object"},
        {"<set/>", "no such included object"},
        {"<set object='hud'><component type='image'/></set>", "image: the included object has no such component"},
        {"<set object='hud'><component type='include_probe' m_colour='1'/></set>", "m_colour: unknown field"},
        {"<set object='hud'><object name='x'/></set>", "set hud: object: unknown element"},
        {"<object name='x'/>", "object: unknown element"},
    };
    for (const auto& c : cases) {
        const auto bad = build(std::string("<prefab>\n<include prefab='include/hud'>") + c.set + "</include></prefab>");
        EXPECT_FALSE(bad.ok()) << c.set;
        EXPECT_EQ(bad.error.rfind("main.xml:2: ", 0), 0u) << bad.error;
        EXPECT_NE(bad.error.find(c.holds), std::string::npos) << bad.error;
        w.step(0.016f);
    }
}

TEST_F(prefab_include, an_enum_field_takes_only_its_declared_values) {
    struct enum_case {
        const char* value;
        const char* error;  // empty: accepted
    };
    // 9 and -1 are read as whole numbers and refused afterwards because the enum does not declare
    // them, while x fails earlier, at the number itself. The two kinds of failure have different
    // messages.
    const enum_case cases[] = {
        {"5", ""},
        {"0", ""},
        {"9", "main.xml:1: a [image]: m_fill_method: 9 is not a fill_method"},
        {"-1", "main.xml:1: a [image]: m_fill_method: -1 is not a fill_method"},
        {"x", "main.xml:1: a [image]: m_fill_method: expected a whole number"},
    };
    for (const auto& c : cases) {
        const auto r = build(std::string("<prefab><object name='a'><component type='image' m_fill_method='") +
                             c.value + "'/></object></prefab>");
        if (*c.error == '\0') {
            ASSERT_TRUE(r.ok()) << r.error;
            // Reads the value back through the component, so a field that was accepted but not
            // stored would fail here.
            EXPECT_EQ(static_cast<int>(r.root()->get_component<engine::image>()->get_fill_method()),
                      std::stoi(c.value));
            w.destroy(*r.root());
        } else {
            EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
        }
    }
    // An enum without declared values has no file form (the field would not compile).
    enum class undeclared { one };
    // Checked while compiling: a change that let undeclared enums through would stop this file
    // from building, not fail a test at run time.
    static_assert(!engine::declared_enum<undeclared>);
    static_assert(engine::declared_enum<engine::fill_method>);
}

}  // namespace
