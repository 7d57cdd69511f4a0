// Screenshots of the game as delve starts it, compared with golden PNGs at 320 x 180 within a
// small tolerance. A failure writes the frame and its difference beside the test run
// ("screenshots/"); DELVE_UPDATE_GOLDENS=1 rewrites the goldens instead.
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>

#include "../engine/core/seeded_random.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/store/kv_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_layout.h"
#include "game/app/boot.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/profile/unit_survival_mode.h"
#include "game/ui/loading.h"
#include "game/ui/ui_manager.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_create.h"
#include "game/units/hero/unit_player.h"
#include "game/world/camera_control.h"
#include "window/window_fixture.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;

constexpr int golden_width = 320, golden_height = 180;

// Box average down to the golden size.
engine::rgba_image shrink(const engine::rgba_image& frame) {
    engine::rgba_image out{golden_width, golden_height, {}};
    out.pixels.resize(golden_width * golden_height * 4);
    for (int y = 0; y < golden_height; ++y)
        for (int x = 0; x < golden_width; ++x) {
            const int x0 = x * frame.width / golden_width, x1 = std::max(x0 + 1, (x + 1) * frame.width / golden_width);
            const int y0 = y * frame.height / golden_height,
                      y1 = std::max(y0 + 1, (y + 1) * frame.height / golden_height);
            for (int c = 0; c < 4; ++c) {
                long sum = 0;
                for (int sy = y0; sy < y1; ++sy)
                    for (int sx = x0; sx < x1; ++sx)
                        sum += frame.pixels[(static_cast<std::size_t>(sy) * frame.width + sx) * 4 + c];
                out.pixels[(static_cast<std::size_t>(y) * golden_width + x) * 4 + c] =
                    static_cast<std::uint8_t>(sum / ((x1 - x0) * (y1 - y0)));
            }
        }
    return out;
}

bool write_png(const fs::path& path, const engine::rgba_image& image) {
    fs::create_directories(path.parent_path());
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) != 0;
}

struct screenshot_case {
    const char* name;
    std::function<void(game::sys&)> reach;  // from the start-up frame to the state shown
    int frames = 30;                        // then stepped before the shot
    std::optional<std::uint64_t> seed{};    // the generator's, from `reach` on, for the deals
};

struct language {
    const char* locale;
    const char* suffix;
};

// The game as delve runs it: a world, its window, then start-up; each frame polls, steps and
// draws (on fixed steps, so every run shows the same).
struct game_run {
    engine::world w;
    std::unique_ptr<engine::window> win;
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            win->poll();
            w.step(1.0f / 60.0f);
            win->draw();
        }
    }
};

class screenshot : public ::testing::Test {
protected:
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(data(), ec);
    }
    static fs::path data() { return fs::temp_directory_path() / ("delve_shots_" + std::to_string(::getpid())); }

    // Opens the window and starts the game in it with the system language `locale`, as delve
    // does; skips when the driver is below OpenGL 3.3.
    void start(game_run& run, const char* locale) {
        fs::remove_all(data());
        auto opened = engine::window::open(run.w);
        if (opened.why_kind == engine::window::failure::no_gl_3_3 && !gl_required()) GTEST_SKIP() << opened.why;
        ASSERT_TRUE(opened.opened) << opened.why;
        run.win = std::move(opened.opened);
        run.w.service<engine::application>().set_system_locale(locale);
        game::boot_options options;
        options.data_dir = data();
        options.content_dir = DELVE_CONTENT_DIR;
        options.shipped_dir = DELVE_SHIPPED_DIR;
        std::string error;
        ASSERT_TRUE(game::boot(run.w, options, error)) << error;
        run.frames(2);
        ASSERT_TRUE(game::sys::instance() && game::sys::instance()->startup_done());
        // These pictures are of the screens each case reaches, not of the login over them.
        if (engine::object* login = run.w.find("sys/ui_root/ui_login")) login->set_active(false);
    }

    // Runs each case in a game started afresh.
    void run_cases(const std::vector<screenshot_case>& cases, const char* locale, const std::string& suffix) {
        for (const screenshot_case& c : cases) {
            SCOPED_TRACE(c.name);
            game_run run;
            start(run, locale);
            if (IsSkipped() || HasFatalFailure()) return;
            std::optional<engine::testing::seeded_random> seeded;
            if (c.seed) seeded.emplace(*c.seed);
            c.reach(*game::sys::instance());
            run.frames(c.frames);
            check(*run.win, std::string(c.name) + suffix);
        }
    }

    // Compares with the golden, or rewrites it; a difference is written out to look at.
    void check(engine::window& win, const std::string& name) {
        win.draw();
        const engine::rgba_image shot = shrink(win.read_frame());
        const fs::path golden = fs::path(DELVE_TEST_DIR) / "window/goldens" / (name + ".png");
        const char* update = std::getenv("DELVE_UPDATE_GOLDENS");
        if (update && std::string(update) == "1") {
            ASSERT_TRUE(write_png(golden, shot)) << golden;
            return;
        }
        int width = 0, height = 0, channels = 0;
        stbi_uc* loaded = stbi_load(golden.c_str(), &width, &height, &channels, 4);
        const fs::path out = fs::current_path() / "screenshots";
        if (!loaded) {
            write_png(out / (name + ".png"), shot);
            FAIL() << "no golden " << golden << " (DELVE_UPDATE_GOLDENS=1 writes it); frame in " << out;
        }
        engine::rgba_image diff{golden_width, golden_height, std::vector<std::uint8_t>(shot.pixels.size(), 255)};
        long off = 0;
        if (width == golden_width && height == golden_height)
            for (std::size_t i = 0; i < shot.pixels.size(); i += 4) {
                int worst = 0;
                for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(shot.pixels[i + c] - loaded[i + c]));
                for (int c = 0; c < 3; ++c) diff.pixels[i + c] = static_cast<std::uint8_t>(std::min(255, worst * 4));
                off += worst > 24;
            }
        else
            off = golden_width * golden_height;
        stbi_image_free(loaded);
        // One Mesa version draws the same every run; a few edge pixels may move between versions.
        if (off > golden_width * golden_height / 200) {
            write_png(out / (name + ".png"), shot);
            write_png(out / (name + "_diff.png"), diff);
            ADD_FAILURE() << name << ": " << off << " pixels differ from " << golden << "; frame and diff in " << out;
        }
    }
};

// Stand-ins for the login entry and the map builder: the hero, then a spawner placing a unit of
// row `id` ahead of it the way a map's spawners do.
void hero_and(game::sys& root, std::int32_t id) {
    game::unit_ex* hero = root.create_unit(10001001);
    ASSERT_NE(hero, nullptr);
    if (auto* ui = root.m_ui_manager.get()) ui->show_main_gui();
    engine::object& spawner = engine::world::current()->create_object("spawn_slime");
    // Ahead of the hero, where the camera behind it looks.
    spawner.get_transform().set_position(hero->get_transform().position() + glm::vec3(1.5f, 0.0f, 4.5f));
    auto& create = spawner.add_component<game::unit_create>();
    create.m_id = id;
    create.m_random_angle = false;
}

void hero_and_slime(game::sys& root) { hero_and(root, 100101101); }
// The boss panel names the boss in the language of the game.
void hero_and_boss(game::sys& root) { hero_and(root, 100104301); }

engine::text& label(engine::object& parent, const std::string& words) {
    engine::object& o = ui_layout::place(parent, "text", {8, 0}, {parent.get_component<engine::rect>()->size_delta().x - 8,
                                                       parent.get_component<engine::rect>()->size_delta().y});
    auto& t = o.add_component<engine::text>();
    t.set_text(words);
    t.set_font_size(24);
    t.set_alignment(engine::text_alignment::middle_left);
    return t;
}

// A panel of the widgets over the start-up screen (a fixture: the screens using them come
// later): a toggle that is on, a field showing typed text, a run-time texture, a list scrolled
// into its second row and cut at its viewport, a button in a group at half alpha, and a sprite
// in the grey material.
void widget_panel(game::sys& root) {
    engine::object& panel = ui_layout::place(*root.m_ui_root.get(), "widgets", {100, 80}, {940, 480});
    panel.add_component<engine::image>().set_color({0.15f, 0.15f, 0.2f, 1});

    engine::object& t = ui_layout::place(panel, "toggle", {30, 380}, {60, 60});
    t.add_component<engine::image>().set_color({1, 1, 1, 1});
    engine::object& check = ui_layout::place(t, "check", {12, 12}, {36, 36});
    check.add_component<engine::image>().set_color({0.1f, 0.7f, 0.2f, 1});
    auto& flip = t.add_component<engine::toggle>();
    flip.m_graphic = &check;
    flip.set_is_on(true);

    engine::object& f = ui_layout::place(panel, "field", {120, 380}, {360, 60});
    f.add_component<engine::image>().set_color({1, 1, 1, 1});
    auto& field = f.add_component<engine::input_field>();
    field.m_text_component = &label(f, "");
    field.set_text("Ayla");

    engine::object& r = ui_layout::place(panel, "map", {520, 300}, {140, 140});
    auto map = std::make_shared<engine::texture>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) map->set_pixel(x, y, (x + y) % 2 ? glm::vec4(1, 0.8f, 0, 1) : glm::vec4(0, 0.3f, 1, 1));
    map->apply();
    r.add_component<engine::raw_image>().set_texture(map);

    engine::object& l = ui_layout::place(panel, "list", {30, 40}, {300, 200});
    l.add_component<engine::image>().set_color({0.3f, 0.3f, 0.35f, 1});
    auto& list = l.add_component<engine::scroll_view>();
    list.m_horizontal = false;
    engine::object& content = ui_layout::place(l, "content", {0, -200}, {300, 400});
    list.m_content = content.get_component<engine::rect>();
    for (int i = 0; i < 5; ++i) {
        engine::object& row = ui_layout::place(content, "row", {10, 330.0f - 80.0f * i}, {280, 60});
        row.add_component<engine::image>().set_color(i % 2 ? glm::vec4(0.8f, 0.3f, 0.3f, 1) : glm::vec4(0.3f, 0.8f, 0.3f, 1));
        label(row, "row " + std::to_string(i));
    }
    list.set_vertical_normalized_position(0.75f);

    engine::object& g = ui_layout::place(panel, "group", {380, 40}, {200, 80});
    g.add_component<engine::canvas_group>().set_alpha(0.5f);
    engine::object& b = ui_layout::place(g, "button", {0, 0}, {200, 80});
    b.add_component<engine::image>().set_sprite("ui/image/button_yellow");
    b.add_component<engine::button>();

    engine::object& grey = ui_layout::place(panel, "locked", {640, 40}, {200, 80});
    auto& locked = grey.add_component<engine::image>();
    locked.set_sprite("ui/image/button_yellow");
    locked.set_material(root.m_ui_manager->m_grey_material);
}

const std::vector<language> languages = {{"zh_CN.UTF-8", "cn"}, {"en_US.UTF-8", "en"}, {"zh_TW.UTF-8", "ft"}};

class screenshot_in_language : public screenshot, public ::testing::WithParamInterface<language> {};

TEST_P(screenshot_in_language, each_screen_matches_its_golden) {
    const std::vector<screenshot_case> cases = {
        {"startup", [](game::sys&) {}},
        {"hud", hero_and_slime},
        {"hud_boss", hero_and_boss, 60},
        // Opened as the HUD opens it; its labels are the language's.
        {"setup", [](game::sys& root) { root.m_ui_root->find("ui_setup_gui")->set_active(true); }},
    };
    run_cases(cases, GetParam().locale, std::string("_") + GetParam().suffix);
}

INSTANTIATE_TEST_SUITE_P(languages, screenshot_in_language, ::testing::ValuesIn(languages),
                         [](const auto& info) { return std::string(info.param.suffix); });

TEST_F(screenshot, the_quit_dialog_and_loading_at_half_match_their_goldens) {
    const std::vector<screenshot_case> cases = {
        {"quit_dialog", [](game::sys& root) { root.quit_game("delve", "Quit the game?"); }},
        // The loading bar grows by the frames' time: half after the 30 frames of half a second.
        {"loading_half", [](game::sys& root) { root.m_loading->start_load_scene("scene/main"); }},
    };
    run_cases(cases, "en_US.UTF-8", "");
}

TEST_F(screenshot, the_widgets_match_their_golden) { run_cases({{"widgets", widget_panel}}, "en_US.UTF-8", ""); }

// The slime's bar is drawn over it: the bar's middle sits at the slime's name point on screen
// (as of the bar's update) and shows the bar's red there.
TEST_F(screenshot, a_bar_is_drawn_over_its_unit) {
    game_run run;
    start(run, "en_US.UTF-8");
    if (IsSkipped() || HasFatalFailure()) return;
    game::sys& root = *game::sys::instance();
    hero_and_slime(root);
    run.frames(55);  // the slime wakes, and makes its bar, 0.8 s after it is made
    const game::unit_ex* slime = nullptr;
    for (const auto& u : root.m_units)
        if (const game::unit_ex* unit = u.get(); unit && unit->m_data && unit->m_data->m_t_unit &&
                                                 unit->m_data->m_t_unit->m_id == 100101101)
            slime = unit;
    ASSERT_NE(slime, nullptr);
    // A bar shows while its unit's values change: a point less brings it up.
    slime->m_data->set_hp(slime->m_data->get_hp() - 1.0f);
    run.frames(5);
    const engine::object* bar = slime->m_mini_hp_pro.get();
    ASSERT_NE(bar, nullptr);
    const engine::rect* shown = bar->find("root")->get_component<engine::rect>();
    const engine::rectangle box = shown->screen_rect();
    const glm::vec2 middle = box.min + box.size * 0.5f;
    const glm::vec3 over = root.player_camera()->world_to_screen(slime->get_name_pos());
    ASSERT_GE(over.z, 0.0f);
    // Within the bar's own width: the slime chases the hero after its bar was placed.
    EXPECT_NEAR(middle.x, over.x, 60.0f);
    EXPECT_NEAR(middle.y, over.y, 60.0f);
    ASSERT_TRUE(middle.x >= 0 && middle.y >= 0 && middle.x < 1137 && middle.y < 640) << "the bar is off the screen";
    const engine::rgba_image frame = run.win->read_frame();
    const std::size_t i = (static_cast<std::size_t>(frame.height - 1 - static_cast<int>(middle.y)) * frame.width +
                           static_cast<std::size_t>(middle.x)) * 4;
    EXPECT_GT(frame.pixels[i], 180);
    EXPECT_LT(frame.pixels[i + 1], 60);
}

// The dialogs and popups over the start-up screen, opened by their openers as the game opens
// them; the hero is made as the login's entry makes it (a stand-in) where a popup reads it.
game::unit_ex& hero_made(game::sys& root) {
    game::unit_ex* hero = root.create_unit(10001001);
    if (!hero) throw std::runtime_error("no hero");
    return *hero;
}

std::shared_ptr<game::item> item_of(game::sys& root, std::int32_t id, std::int32_t num) {
    return root.m_item_manager->create_item(id, num, false);
}

const std::vector<screenshot_case> popup_cases = {
    {"buy_stamina",
     [](game::sys& root) {
         hero_made(root);
         root.m_ui_manager->show_buy_food();
     }},
    {"speed_up",
     [](game::sys& root) {
         root.m_ui_manager->show_accelerate(
             game::game_data::instance().get_t_language("t_gold_01"), "", root.m_systime.add_hours(9), 2,
             item_of(root, 2000400, 30), [] { return true; }, [] {});
     }},
    {"rewards",
     [](game::sys& root) {
         hero_made(root);
         std::vector<std::shared_ptr<game::item>> list;
         for (std::int32_t id : {1000100, 2000100, 2000200, 2000400, 2100100, 200000, 200010, 2000300,
                                 1000100, 2000100, 2000200})
             list.push_back(item_of(root, id, 12));
         root.show_add_reward(list, false, nullptr);
     }},
    {"level_up",
     [](game::sys& root) {
         hero_made(root);
         root.m_ui_manager->show_levelup(3, 5);
     }},
    {"defeat", [](game::sys& root) { root.m_ui_manager->show_defeated(game::e_defeated_reason::PlayerDied); },
     90},
    {"chapter_won", [](game::sys& root) { root.m_ui_manager->show_win(); }, 120},
};

// The hero on a survival run over the HUD's dungeon layout, as entering a survival map leaves
// them (a stand-in for the map's build).
game::unit_survival_mode& on_a_survival_run(game::sys& root) {
    game::unit_ex& hero = hero_made(root);
    game::unit_player* control = hero.m_unit_player.get();
    if (!control) throw std::runtime_error("the hero has no controller");
    control->m_survival = std::make_shared<game::unit_survival_mode>(hero);
    root.m_ui_manager->show_main_gui();
    game::post_message("enter_dungeon");
    // The HUD's own start-up a moment after the hero, and the hero's arrival numbers, are over.
    for (int i = 0; i < 70; ++i) engine::world::current()->step(1.0f / 60.0f);
    return *control->m_survival;
}

// The trap list as the HUD's build button opens it.
void trap_list_from_the_hud(game::sys&) {
    std::string why;
    if (!engine::press(*engine::world::current(), "sys/ui_root/main_gui/0/build", why))
        throw std::runtime_error("the HUD's build button: " + why);
}

const game::s_t_shop_card& shop_card(std::int32_t id) {
    for (const game::s_t_shop_card& row : game::game_data::instance().m_shop_card)
        if (row.m_id == id) return row;
    throw std::runtime_error("no shop card " + std::to_string(id));
}

// The survival screens, their deals seeded.
const std::vector<screenshot_case> survival_cases = {
    // Round 2's pick, as the end of round 1 opens it, once its three cards are dealt.
    {"select_card",
     [](game::sys& root) {
         on_a_survival_run(root);
         root.m_ui_manager->show_select_card(2);
     },
     40, 3},
    // The first deal ever: the first-aid card alone in the third slot.
    {"buy_card_first",
     [](game::sys& root) {
         on_a_survival_run(root).set_coins(20);
         root.m_ui_manager->show_buy_card();
     },
     60, 3},
    {"buy_card",
     [](game::sys& root) {
         on_a_survival_run(root).set_coins(20);
         root.get_world().service<engine::kv_store>().set_string("first_buy_card", "1");
         root.m_ui_manager->show_buy_card();
     },
     60, 3},
    {"build_trap",
     [](game::sys& root) {
         on_a_survival_run(root).add_shop_card(shop_card(30300));
         trap_list_from_the_hud(root);
     }},
    {"build_trap_none",
     [](game::sys& root) {
         on_a_survival_run(root);
         trap_list_from_the_hud(root);
     }},
};

class survival_in_language : public screenshot, public ::testing::WithParamInterface<language> {};

TEST_P(survival_in_language, each_survival_screen_matches_its_golden) {
    run_cases(survival_cases, GetParam().locale, std::string("_") + GetParam().suffix);
}

INSTANTIATE_TEST_SUITE_P(languages, survival_in_language, ::testing::ValuesIn(languages),
                         [](const auto& info) { return std::string(info.param.suffix); });

class popups_in_language : public screenshot, public ::testing::WithParamInterface<language> {};

TEST_P(popups_in_language, each_popup_matches_its_golden) {
    run_cases(popup_cases, GetParam().locale, std::string("_") + GetParam().suffix);
}

INSTANTIATE_TEST_SUITE_P(languages, popups_in_language, ::testing::ValuesIn(languages),
                         [](const auto& info) { return std::string(info.param.suffix); });

// The HUD's keys are fingers on its controls, from real key events through the window: each
// reaches its control once, and a hidden control (the second button with nothing in reach) gets
// nothing.
TEST_F(screenshot, the_hud_controls_answer_their_keys) {
    engine::log::capture logs;
    game_run run;
    start(run, "en_US.UTF-8");
    if (IsSkipped() || HasFatalFailure()) return;
    hero_and_slime(*game::sys::instance());
    run.frames(30);
    game::post_message("enter_dungeon");
    run.frames(2);
    const auto key = [&](SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        SDL_PushEvent(&e);
        run.frames(2);
    };
    struct key_case {
        SDL_Keycode code;
        std::vector<const char*> logged;
    };
    const key_case cases[] = {
        {SDLK_j, {"hud: attack down", "hud: attack up"}},
        {SDLK_l, {"hud: block on", "hud: block off"}},
        {SDLK_k, {"hud: dodge"}},
        {SDLK_f, {"hud: pick"}},
        {SDLK_1, {"hud: skill "}},
        {SDLK_e, {}},
    };
    for (const key_case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.code));
        logs.clear();
        key(c.code, true);
        key(c.code, false);
        for (const char* line : c.logged) EXPECT_TRUE(logs.contains(line)) << line;
        if (c.logged.empty()) {
            EXPECT_FALSE(logs.contains("hud: ")) << ::testing::PrintToString(logs.lines());
        }
    }
}

// A real mouse drag over the HUD where no control is turns the camera round the hero by half a
// degree a picture pixel, and the hero then walks, and faces, the way the camera looks.
TEST_F(screenshot, a_drag_orbits_the_hero) {
    game_run run;
    start(run, "en_US.UTF-8");
    if (IsSkipped() || HasFatalFailure()) return;
    game::sys& root = *game::sys::instance();
    engine::object& floor = run.w.create_object("floor");
    floor.set_layer(10);
    floor.get_transform().set_position({0, -0.5f, 0});
    floor.add_component<engine::box_collider>().set_size({200, 1, 200});
    game::unit_ex* hero = root.create_unit(10001001);
    ASSERT_NE(hero, nullptr);
    root.m_ui_manager->show_main_gui();
    run.frames(30);
    engine::object* pivot = root.player_cam_object()->find("0");
    ASSERT_NE(pivot, nullptr);
    const game::camera_control* control = pivot->find("arm")->get_component<game::camera_control>();
    ASSERT_NE(control, nullptr);
    const float yaw_before = control->rotationX;

    const auto& in = run.w.service<engine::input>();
    const auto mouse = [&](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
        run.frames(1);
    };
    // Right of the middle, above the controls and left of the mini map: the free area.
    mouse(SDL_MOUSEBUTTONDOWN, 900, 250);
    const glm::vec2 from = in.mouse_position();
    for (int i = 1; i <= 10; ++i) mouse(SDL_MOUSEMOTION, 900 + 20 * i, 250);
    const glm::vec2 to = in.mouse_position();
    mouse(SDL_MOUSEBUTTONUP, 1100, 250);
    ASSERT_GT(to.x - from.x, 100.0f) << "the drag crossed the picture";
    EXPECT_NEAR(control->rotationX - yaw_before, 0.5f * (to.x - from.x), 0.5f);
    run.frames(360);  // the rig eases toward the new yaw
    const float yaw = glm::radians(pivot->get_transform().local_euler_angles().y);
    EXPECT_NEAR(glm::degrees(yaw), std::fmod(control->rotationX + 360.0f, 360.0f), 1.0f) << "the rig turned";

    const glm::vec3 start_at = hero->position();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    SDL_PushEvent(&key);
    run.frames(40);
    key.type = SDL_KEYUP;
    SDL_PushEvent(&key);
    run.frames(1);
    const glm::vec2 looks(std::sin(yaw), std::cos(yaw));
    const glm::vec3 walked = hero->position() - start_at;
    ASSERT_GT(glm::length(glm::vec2(walked.x, walked.z)), 0.5f) << "the hero walked";
    EXPECT_GT(glm::dot(glm::normalize(glm::vec2(walked.x, walked.z)), looks), 0.98f) << "forward is the camera's";
    const glm::vec3 facing = hero->get_transform().forward();
    EXPECT_GT(glm::dot(glm::normalize(glm::vec2(facing.x, facing.z)), looks), 0.95f) << "the hero faces that way";
}

}  // namespace
}  // namespace window_test
