// A new player's way into the first chapter, in-process from `game::boot` as `delve` starts:
// the terms, the start button, the camp's mine board by the HUD's second button, the chapter
// screen's "enter"; then, in the mine, the first skill key releases the run's whirlwind on the
// chest's skeletons.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "game/app/boot.h"
#include "game/combat/skill.h"
#include "game/core/sys.h"
#include "game/profile/player.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"

namespace {

namespace fs = std::filesystem;
constexpr std::int32_t whirlwind = 10000200;
constexpr std::int32_t mine_skeleton = 100101107;

class first_chapter_entry : public ::testing::Test {
protected:
    first_chapter_entry() {
        std::string pattern = (fs::temp_directory_path() / "delve-chapter-XXXXXX").string();
        data = mkdtemp(pattern.data());
    }
    ~first_chapter_entry() override {
        engine::log::open_file("");
        fs::remove_all(data);
    }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) w.step(1.0f / 60.0f);
    }
    void press(const std::string& path) {
        std::string why;
        ASSERT_TRUE(engine::press(w, "sys/ui_root/" + path, why)) << path << ": " << why;
    }
    float skeletons_hp() const {
        float sum = 0.0f;
        for (const auto& h : game::sys::instance()->m_units)
            if (const game::unit_ex* u = h.get(); u && u->m_data && u->m_data->m_id == mine_skeleton) sum += u->m_data->get_hp();
        return sum;
    }

    fs::path data;
    engine::log::capture logs;
    engine::world w;
};

TEST_F(first_chapter_entry, the_hero_entering_main_1_by_the_mine_board_whirls_on_the_chest_skeletons) {
    game::boot_options options;
    options.data_dir = data;
    options.content_dir = DELVE_CONTENT_DIR;
    std::string error;
    ASSERT_TRUE(game::boot(w, options, error)) << error;
    w.step(1.0f / 60.0f);
    game::sys* root = game::sys::instance();
    ASSERT_TRUE(root && root->startup_done()) << (root ? root->startup_error() : "no root");
    press("ui_login/condition/frame/ok");
    const auto start_shown = [&] {
        const engine::object* start = w.find("sys/ui_root/ui_login/start_game");
        return start && start->active_in_hierarchy();
    };
    for (int i = 0; i < 600 && !start_shown(); ++i) w.step(1.0f / 60.0f);
    press("ui_login/start_game");
    seconds(3.0f);
    press("main_gui/right_bottom/0/second");
    seconds(1.0f);
    press("ui_main_chapter/enter");
    seconds(4.0f);
    ASSERT_TRUE(logs.contains("build main_1 at born point \"0\"")) << ::testing::PrintToString(logs.lines());
    game::unit_ex* hero = root->m_player ? root->m_player->m_unit.get() : nullptr;
    ASSERT_TRUE(hero && hero->m_data);
    EXPECT_TRUE(hero->m_activate) << "the born action ends by activating the hero";
    std::shared_ptr<game::skill> whirl;
    for (const auto& s : hero->m_data->m_skills)
        if (s && s->m_id == whirlwind) whirl = s;
    ASSERT_TRUE(whirl) << "the run's skills are the hero row's";
    const float before = skeletons_hp();
    ASSERT_GT(before, 0.0f) << "the chest's skeletons stand by the born point";

    auto& in = w.service<engine::input>();
    in.press_button("skill0");
    w.step(1.0f / 60.0f);
    in.release_button("skill0");
    bool released = false;
    for (int i = 0; i < 30 && !released; ++i) {
        w.step(1.0f / 60.0f);
        released = whirl->is_release();
    }
    EXPECT_TRUE(released) << "the first skill key released the whirlwind";
    seconds(1.0f);
    EXPECT_LT(skeletons_hp(), before) << "the whirlwind struck the skeletons";
}

}  // namespace
