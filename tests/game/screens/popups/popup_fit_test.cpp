// Every label of the dialogs and popups, opened as the game opens them, fits its rect in each of
// the three languages, measured with the font the window draws with (texts wrap at their rect's
// width, so a label that is too long grows past its rect's height), and has every glyph; icons,
// lines and rows laid out side by side are drawn apart.
#include <gtest/gtest.h>

#include <functional>

#include "../../core/game_world.h"
#include "engine/core/log.h"
#include "engine/text/text_rasterer.h"
#include "engine/ui/drawn_rects.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/profile/player.h"
#include "game/ui/ui_manager.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"

namespace {

// Climbs through parent() and appends names on the way back, so the result starts at `top`: the
// text of a popup's ok button might read "ui_x/frame/ok/text". An object without a parent also
// ends the climb.
std::string path_of(const engine::object& o, const engine::object& top) {
    return &o == &top || !o.parent() ? o.name() : path_of(*o.parent(), top) + "/" + o.name();
}

// What does not fit under `top`, one line each; labels switched off are not drawn.
void misfits(const engine::object& top, const engine::object& o, engine::text_rasterer& font,
             std::vector<std::string>& out) {
    // Returning here skips the children too, so a popup that is itself switched off yields no
    // misfits at all; the test therefore checks separately that the popup is active.
    if (!o.active_self()) return;
    const auto* label = o.get_component<engine::text>();
    const auto* area = o.get_component<engine::rect>();
    if (label && area && !label->get_text().empty()) {
        // Rounded to whole pixels, because the needed size is in whole pixels too: a rect 99.6
        // wide counts as 100 and is not failed for a fraction.
        const glm::ivec2 size(glm::round(area->screen_rect().size));
        // The style is built with the same rounded size the result is compared with, so wrapping
        // and comparison use one width.
        const glm::ivec2 needs = font.measure(engine::text_style::of(*label, size, true));
        const std::string where = path_of(o, top) + " '" + label->get_text() + "'";
        // A text that needs exactly its rect passes: 120x40 in 120x40 fits, 120x41 is reported.
        // The two sizes in the message show which side is short.
        if (needs.x > size.x || needs.y > size.y)
            out.push_back(where + " needs " + std::to_string(needs.x) + "x" + std::to_string(needs.y) +
                          " in " + std::to_string(size.x) + "x" + std::to_string(size.y));
        // Independent of the size check, so one label can give two lines.
        if (!font.missing_glyphs(label->get_text()).empty())
            out.push_back(where + " has characters the font lacks");
    }
    // `top` is handed down unchanged, which keeps the reported paths relative to the popup instead
    // of the object being visited.
    for (const auto& child : o.children()) misfits(top, *child, font, out);
}

// One popup to open on the shared game. `open` runs first and `path` is looked up afterwards;
// `name` only marks the case in failure messages.
struct popup_case {
    const char* name;
    const char* path;  // under the UI root
    std::function<void(game::sys&)> open;
    // Null leaves out the overlap check, for popups where children may be drawn over one another,
    // such as a background under its text.
    const char* cells = nullptr;  // under the popup: a parent whose children are laid out side by side
};

// Children of `parent` drawn over one another.
std::vector<std::string> overlaps(const engine::object& parent) {
    // A child being destroyed can still stand in the list, left from an earlier opening, so it is
    // skipped along with inactive ones.
    std::vector<std::pair<std::string, engine::rectangle>> drawn;
    for (const auto& child : parent.children())
        if (const auto* area = child->get_component<engine::rect>();
            area && child->active_self() && !child->is_destroying())
            drawn.emplace_back(child->name(), area->screen_rect());
    std::vector<std::string> out;
    // With j below i a pair is compared once and never with itself: three cells give (1,0), (2,0)
    // and (2,1).
    for (std::size_t i = 0; i < drawn.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) {
            // Cells that merely touch share a width or height of 0, so the area is 0 and nothing
            // is reported; a shared strip of 10 by 4 gives 40 and is.
            const glm::vec2 shared = engine::intersect(drawn[i].second, drawn[j].second).size;
            if (shared.x * shared.y > 0.0f)
                out.push_back(drawn[i].first + " " + std::to_string(i) + " over " + drawn[j].first + " " +
                              std::to_string(j));
        }
    return out;
}

std::string lang(const char* key) { return game::game_data::instance().get_t_language(key); }

// Goes through the item manager of `root`, so it can be called only once a game has started.
std::shared_ptr<game::item> make(game::sys& root, std::int32_t id, std::int32_t num) {
    return root.m_item_manager->create_item(id, num, false);
}

// Built during static initialisation, before any game exists. That is why texts and items are made
// inside the lambdas, which run after the language is set and the game started.
const std::vector<popup_case> cases = {
    {"confirm", "ui_double_select",
     [](game::sys& root) {
         root.m_ui_manager->show_confirm_normal(
             lang("t_xuruo_005"), lang("t_localization_257"), [] {}, "", "");
     }},
    {"review advice", "ui_double_select", [](game::sys& root) { root.m_ui_manager->show_advise(); }},
    {"buy stamina", "ui_others/ui_confirm_buy", [](game::sys& root) { root.m_ui_manager->show_buy_food(); }},
    {"buy a pack", "ui_others/ui_confirm_buy",
     [](game::sys& root) {
         // Four goods, so that the item root has several cells to compare; the test rejects a cell
         // parent with fewer than two children.
         root.m_ui_manager->show_confirm_buy(
             lang("t_gold_01"), lang("t_gold_03"),
             {make(root, 1000100, 720), make(root, 2000100, 40), make(root, 2100100, 5),
              make(root, 200000, 2)},
             make(root, 2000400, 30), [] { return true; }, [] {});
     },
     "frame/item_root"},
    {"buy gold", "ui_others/ui_confirm_buy", [](game::sys& root) { root.m_ui_manager->show_buy_gold(); }},
    {"speed-up", "ui_others/ui_accelerate",
     [](game::sys& root) {
         root.m_ui_manager->show_accelerate(
             lang("t_energy_title"), lang("t_energy_desc_01"), root.m_systime.add_hours(9), 2,
             make(root, 2000400, 30), [] { return true; }, [] {});
     }},
    {"speed-up, none left", "ui_others/ui_accelerate",
     [](game::sys& root) {
         root.m_ui_manager->show_accelerate(
             lang("t_gold_01"), lang("t_gold_03"), root.m_systime, 0, make(root, 2000400, 30),
             [] { return true; }, [] {});
     }},
    {"tips", "ui_tips",
     [](game::sys& root) {
         for (const char* key : {"100101", "100185", "100188"}) root.show_tip(lang(key), "");
     }},
    {"announcement", "ui_others/ui_get_tip",
     [](game::sys& root) { root.show_get_tip(lang("t_settlement_tip_07"), make(root, 2000100, 1), "bag"); }},
    {"rewards", "ui_others/ui_add_reward",
     [](game::sys& root) {
         std::vector<std::shared_ptr<game::item>> list;
         // Six items with a five-digit count give the grid several cells and its count labels a
         // long number to hold.
         for (std::int32_t id : {1000100, 2000100, 2000200, 2000400, 2100100, 200000})
             list.push_back(make(root, id, 12345));
         root.show_add_reward(list, false, nullptr);
     },
     "frame/scroll/grid"},
    {"level-up", "ui_others/ui_levelup", [](game::sys& root) { root.m_ui_manager->show_levelup(3, 5); },
     "item_root"},
    {"chapter won", "ui_win", [](game::sys& root) { root.m_ui_manager->show_win(); }},
    {"enemy warning", "ui_others/ui_warning", [](game::sys& root) { root.m_ui_manager->show_warning(0); }},
    {"boss warning", "ui_others/ui_warning", [](game::sys& root) { root.m_ui_manager->show_warning(1); }},
    {"defeat", "ui_defeated",
     [](game::sys& root) { root.m_ui_manager->show_defeated(game::e_defeated_reason::PlayerDied); }},
    {"attribute sheet", "ui_others/ui_att_detailed", [](game::sys& root) { root.show_att_detailed(); },
     "rows"},
    {"attribute change", "ui_attr_change",
     [](game::sys& root) { root.show_attr_change([&root] { root.m_player->m_unit->m_data->m_level += 5; }); },
     "root"},
};

// The parameter is a locale name. The fixture keeps no state, so each language runs on a game of
// its own.
class popup_fit : public ::testing::TestWithParam<const char*> {};

TEST_P(popup_fit, every_label_fits_its_rect_and_cells_side_by_side_lie_apart) {
    engine::text_rasterer font;
    ASSERT_TRUE(font.loaded());
    engine::log::capture log;
    game::testing::game_world g;
    // Must come before start(), so that the start-up already runs in the tested language.
    g.w.service<engine::application>().set_system_locale(GetParam());
    game::sys& root = g.start();
    ASSERT_NE(root.create_unit(game::Constants::PlayerUnitId), nullptr);
    g.frames(30);
    // The cases share one game and run in order. The last row raises the hero's level by 5 for
    // good, so a row added after it would see the changed hero.
    for (const popup_case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open(root);
        g.frames(90);  // buttons and lines that come after a delay
        engine::object* popup = root.m_ui_root->find(c.path);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->active_in_hierarchy());
        std::vector<std::string> out;
        misfits(*popup, *popup, font, out);
        if (c.cells) {
            const engine::object* cells = popup->find(c.cells);
            ASSERT_NE(cells, nullptr) << c.cells;
            // With one child or none there is no pair to compare, and the overlap check would pass
            // without having looked at anything.
            EXPECT_GT(cells->children().size(), 1u) << "cells to lay out";
            for (const std::string& line : overlaps(*cells))
                out.push_back(std::string(c.cells) + ": " + line);
        }
        // Failures are not fatal here, so one run lists the misfits of all popups in a language.
        for (const std::string& line : out) ADD_FAILURE() << line;
        // Several rows open the same object, ui_confirm_buy for one. Switching it off directly as
        // well makes the next active check prove a fresh opening, and the frame lets pending
        // destruction go through.
        root.m_ui_manager->clear_all();
        popup->set_active(false);
        g.frames(1);
    }
}

// The first five characters, such as "en_US", become the test's suffix: GoogleTest accepts only
// letters, digits and underscores there, so the "." and "-" of the full locale name must go.
INSTANTIATE_TEST_SUITE_P(languages, popup_fit, ::testing::Values("en_US.UTF-8", "zh_CN.UTF-8", "zh_TW.UTF-8"),
                         [](const auto& info) { return std::string(info.param).substr(0, 5); });

}  // namespace
