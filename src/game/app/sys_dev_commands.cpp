// Developer commands on the root's bus handler: they run only with the root's developer flag.
// A command line is the word and its arguments separated by commas; a row whose arguments or
// targets are missing is logged with the reason and does nothing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/assets/scene.h"
#include "engine/assets/content_text.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/cmessage_center.h"
#include "game/core/root_message.h"
#include "game/core/sys.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/profile/player.h"
#include "game/profile/task_manager.h"
#include "game/ui/ui_manager.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"

namespace game {

namespace {

// The parts of a command line; parts[0] holds the word.
std::vector<std::string_view> parts_of(std::string_view line) {
    // The parts are views into `line`, so its text must outlive them. There is at least one part,
    // even for an empty line, and empty parts are kept: "test_add_res,2,500" gives three,
    // "test_tip," gives two, the second of them empty.
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        // On the last part `comma` is npos, and as a length npos means the rest of the line.
        parts.push_back(line.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

// Returns false so that a reader of arguments can log and fail in one statement; handlers, which
// return nothing, ignore the value.
bool refuse(const s_message& msg, std::string_view reason) {
    engine::log::warning("developer command '" + msg.m_type + "' ignored: " + std::string(reason));
    return false;
}

// Reads argument `index` (from 1) of the command line.
class command {
public:
    // Holds a reference to the message and views into its m_type, so the message must outlive the
    // command and its text must not change meanwhile.
    explicit command(const s_message& msg) : m_msg(msg), m_parts(parts_of(msg.m_type)) {}
    // An empty argument counts as missing: "test_add_res,,5" has no argument 1 but does have
    // argument 2.
    bool has(std::size_t index) const { return index < m_parts.size() && !m_parts[index].empty(); }
    // Leaves `out` alone on failure. The text ends at the next comma, so "test_tip,Well done,
    // hero" yields "Well done".
    bool text(std::size_t index, std::string& out) const {
        if (!has(index)) return refuse(m_msg, "argument " + std::to_string(index) + " is missing");
        out = std::string(m_parts[index]);
        return true;
    }
    bool number(std::size_t index, std::int32_t& out) const {
        if (!has(index)) return refuse(m_msg, "argument " + std::to_string(index) + " is missing");
        const std::string_view p = m_parts[index];
        std::string error;
        if (!engine::parse_number(p, out, error))
            return refuse(m_msg, "argument " + std::to_string(index) + " '" + std::string(p) + "' is not a whole number");
        return true;
    }
    const s_message& msg() const { return m_msg; }

private:
    const s_message& m_msg;
    std::vector<std::string_view> m_parts;
};

// This and the look-ups below log the reason themselves when they return null, so a caller just
// stops and adds no message of its own.
player* profile_of(sys& root, const s_message& msg) {
    player* p = root.m_player.get();
    if (!p) refuse(msg, "there is no profile");
    return p;
}

unit_ex* hero_of(sys& root, const s_message& msg) {
    player* p = profile_of(root, msg);
    unit_ex* hero = p ? p->m_unit.get() : nullptr;
    // Logs only when there is a profile; otherwise profile_of() has already given the reason, and
    // one refusal should make one line.
    if (p && !hero) refuse(msg, "there is no hero");
    return hero;
}

unit_data* hero_data(sys& root, const s_message& msg) {
    unit_ex* hero = hero_of(root, msg);
    if (hero && !hero->m_data) refuse(msg, "the hero has no record");
    return hero ? hero->m_data.get() : nullptr;
}

item_manager* items_of(sys& root, const s_message& msg) {
    item_manager* m = root.m_item_manager.get();
    if (!m) refuse(msg, "there is no item manager");
    return m;
}

bool res_slot(const command& c, std::size_t index, e_res_slot& slot) {
    std::int32_t n = 0;
    if (!c.number(index, n)) return false;
    // The range is checked before the cast, so no number outside 1 to 9 becomes a slot:
    // "test_add_res,10,5" is refused and `slot` keeps its value.
    if (n < 1 || n > 9) return refuse(c.msg(), "resource slot " + std::to_string(n) + " is outside 1 to 9");
    slot = static_cast<e_res_slot>(n);
    return true;
}

// The command's one whole-number argument.
bool first_number(const s_message& msg, std::int32_t& out) { return command(msg).number(1, out); }

// For words that are to be recognised but have no effect.
void nothing(sys&, s_message&) {}

void test_unit(sys& root, s_message& msg) {
    std::int32_t id = 0;
    if (!first_number(msg, id)) return;
    // Looked up before the unit is made, because the unit is placed where the hero stands; a
    // refusal here leaves no stray unit behind.
    unit_ex* hero = hero_of(root, msg);
    if (!hero) return;
    unit_ex* unit = root.create_unit(id);
    if (!unit) {
        refuse(msg, "no unit of id " + std::to_string(id) + " could be made");
        return;
    }
    unit->m_camp = static_cast<std::int32_t>(e_camp::Enemy);
    unit->create_hp_prg();
    unit->m_activate = false;
    unit->action("spawn", nullptr, 1.0f, true);
    unit->get_transform().set_position(hero->get_transform().position());
}

task_manager* tasks_of(sys& root, const s_message& msg) {
    task_manager* m = root.m_task_manager.get();
    if (!m) refuse(msg, "there is no challenge task manager");
    return m;
}

void test_task(sys& root, s_message& msg) {
    std::int32_t id = 0;
    if (!first_number(msg, id)) return;
    // A missing manager has been logged by tasks_of(), so the second refusal is only for a manager
    // that does not take the id.
    if (task_manager* tasks = tasks_of(root, msg); tasks && !tasks->add_task(id, ""))
        refuse(msg, "no task of id " + std::to_string(id));
}

void task_complete(sys& root, s_message& msg) {
    std::int32_t id = 0;
    if (!first_number(msg, id)) return;
    task_manager* tasks = tasks_of(root, msg);
    // Null both without a manager and without such a task; only the second case still needs its
    // reason logged.
    const std::shared_ptr<task> started = tasks ? tasks->get_task(id) : nullptr;
    if (!started) {
        if (tasks) refuse(msg, "task " + std::to_string(id) + " was never started");
        return;
    }
    // Marked before the message is posted, so whoever handles it finds the task complete.
    started->m_complete = true;
    post_message("task_judge");
}

void test_drop(sys& root, s_message& msg) {
    std::int32_t group = 0;
    if (!first_number(msg, group)) return;
    unit_ex* hero = hero_of(root, msg);
    // The item manager is sought only when there is a hero, so a non-null `items` also vouches for
    // `hero` in the next line.
    item_manager* items = hero ? items_of(root, msg) : nullptr;
    if (items) items->create_drop(hero->get_transform().position(), group, 1.0f);
}

void test_tip(sys& root, s_message& msg) {
    std::string text;
    if (command(msg).text(1, text)) root.show_tip(text, "sound/ui/show_tip");
}

void load_scene_now(sys& root, s_message& msg) {
    std::string name;
    if (!command(msg).text(1, name)) return;
    auto& w = root.get_world();
    // The result carries its own error text, which becomes the reason logged.
    const engine::prefab_result loaded = engine::load_scene(w, w.service<engine::asset_db>(), name);
    if (!loaded.ok()) refuse(msg, loaded.error);
}

// Builds a map by its file name.
void test_scene(sys& root, s_message& msg) {
    std::string name;
    if (command(msg).text(1, name) && !root.create_map(name)) refuse(msg, "map " + name + " was not built");
}

// Both arguments are read before the profile is touched, so a bad amount changes nothing.
// "test_add_res,3,100" adds 100 to slot 3. The amount's sign is passed on as typed.
void change_res(sys& root, s_message& msg, bool add) {
    const command c(msg);
    e_res_slot slot{};
    std::int32_t amount = 0;
    if (!res_slot(c, 1, slot) || !c.number(2, amount)) return;
    player* p = profile_of(root, msg);
    if (!p) return;
    if (add)
        p->add_res(slot, amount);
    else
        p->sub_res(slot, amount);
}
void test_add_res(sys& root, s_message& msg) { change_res(root, msg, true); }
void test_sub_res(sys& root, s_message& msg) { change_res(root, msg, false); }

// Takes over the item: it is moved into the profile, or let go with the pointer when there is no
// profile. A null item is refused first, so callers can pass on whatever the item manager
// returned.
void give(sys& root, const s_message& msg, std::shared_ptr<item> made) {
    if (!made) {
        refuse(msg, "no item of that id could be made");
        return;
    }
    if (player* p = profile_of(root, msg)) p->add_item(std::move(made), false, false);
}

void test_add_item(sys& root, s_message& msg) {
    std::int32_t id = 0;
    if (!first_number(msg, id)) return;
    item_manager* items = items_of(root, msg);
    if (!items) return;
    give(root, msg, items->create_item(id, false));
    post_message("restart_ui_player_bag_item");
}

void test_add_equip(sys& root, s_message& msg) {
    const command c(msg);
    std::int32_t id = 0, star = 0, level = 0;
    // Stops at the first argument that fails, so one bad line logs one reason and no item is made.
    if (!c.number(1, id) || !c.number(2, star) || !c.number(3, level)) return;
    item_manager* items = items_of(root, msg);
    if (!items) return;
    give(root, msg, items->create_equip(id, star, level));
    post_message("restart_ui_player_bag_item");
}

void test_add_skill(sys& root, s_message& msg) {
    const command c(msg);
    std::int32_t id = 0, level = 0;
    if (!c.number(1, id) || !c.number(2, level)) return;
    unit_ex* hero = hero_of(root, msg);
    if (!hero) return;
    // hero_of() reached the hero through this same m_player, so a hero in hand means the profile
    // exists.
    root.m_player.get()->add_skill(hero, id, level);
    post_message("restart_ui_player_bag_skill");
}

void test_get_effect(sys& root, s_message& msg) {
    engine::object* ui_root = root.m_ui_root.get();
    if (!ui_root) {
        refuse(msg, "there is no user-interface root");
        return;
    }
    root.show_get_effect(ui_root->get_transform().position(), "build", "ui/icon/lv_02_w");
}

// Writes a log line and does nothing else to the profile or the world.
void test_logout(sys&, s_message&) { engine::log::info("退出登录"); }

void test_levelup(sys& root, s_message& msg) {
    std::int32_t level = 0;
    if (!first_number(msg, level)) return;
    if (level < 1) {
        refuse(msg, "a level is 1 or more");
        return;
    }
    // Written straight into the hero's record. Only the lower bound is checked here, so any level
    // from 1 up is taken as typed.
    if (unit_data* data = hero_data(root, msg)) data->m_level = level;
}

// Stored directly: no rule of the profile runs.
void zero_res(player& p, e_res_slot slot) {
    const auto i = static_cast<std::size_t>(slot);
    // A slot beyond the end of m_res is left alone; the array is not grown for it.
    if (i < p.m_res.size()) p.m_res[i] = 0;
}

void test_reset_vip(sys& root, s_message& msg) {
    player* p = profile_of(root, msg);
    if (!p) return;
    // Runs before the direct stores, so the zeros below have the last word over anything it writes
    // to the same fields.
    p->set_vip(0);
    zero_res(*p, e_res_slot::e_res_slot_vip);
    p->m_vip_get_reward = 0;
    p->m_gift_first_bonus.clear();
}

void test_reset_exp(sys& root, s_message& msg) {
    player* p = profile_of(root, msg);
    // Asked only when there is a profile, to avoid logging its absence twice. Both must be present
    // before anything is written, so the level and the experience are reset together or not at
    // all.
    unit_data* data = p ? hero_data(root, msg) : nullptr;
    if (!data) return;
    data->m_level = 1;
    zero_res(*p, e_res_slot::e_res_slot_exp);
}

void test_reset_mission(sys& root, s_message& msg) {
    if (player* p = profile_of(root, msg)) p->m_mission_record.clear();
}

void test_reset_day(sys& root, s_message&) { root.reset_day(); }

void test_reset_skill_book(sys& root, s_message& msg) {
    if (unit_data* data = hero_data(root, msg)) data->m_skill_books.clear();
}

void test_reset_quick_bar(sys& root, s_message& msg) {
    if (player* p = profile_of(root, msg)) p->m_quick_bar.clear();
}

void test_show_ui(sys& root, s_message& msg) {
    const command c(msg);
    std::string name;
    if (!c.text(1, name)) return;
    ui_manager* ui = root.m_ui_manager.get();
    if (!ui) {
        refuse(msg, "there is no screen manager");
        return;
    }
    std::int32_t tab = 0;
    // The tab is optional. "test_show_ui,bag" shows the screen without one and
    // "test_show_ui,bag,2" passes tab 2, while "test_show_ui,bag,x" is refused and shows nothing,
    // not the screen without its tab.
    if (!c.has(2))
        ui->show(name);
    else if (c.number(2, tab))
        ui->show(name, tab);
}

void test_add_main(sys& root, s_message& msg) {
    std::int32_t chapter = 0;
    if (!first_number(msg, chapter)) return;
    // Stored as typed: the handler does not check that such a chapter exists.
    if (player* p = profile_of(root, msg)) p->m_main_chapter_id = chapter;
}

// These two only adapt the root's methods to the handler signature the table needs.
void to_mask(sys& root, s_message&) { root.to_mask(); }
void out_mask(sys& root, s_message&) { root.out_mask(); }

constexpr root_match exact = root_match::exact;
constexpr root_match contains = root_match::contains;

// Constructing this object is what hands the rows over; no other code here refers to it. A word
// whose handler reads arguments needs `contains`, since a line such as "test_unit,12" is longer
// than its word and would not equal it. No word in the table is part of another; keep it so when
// adding one, or a line meant for the longer word would contain the shorter one too.
const engine::register_words<root_message> developer_commands{
    {"black sheep wall", {nothing, 2, exact, true}},
    {"to_mask", {to_mask, 3, exact, true}},
    {"out_mask", {out_mask, 4, exact, true}},
    {"test_unit", {test_unit, 5, contains, true}},
    {"test_task", {test_task, 6, contains, true}},
    {"task_complete", {task_complete, 7, contains, true}},
    {"test_drop", {test_drop, 8, contains, true}},
    {"test_tip", {test_tip, 9, contains, true}},
    {"load_scene", {load_scene_now, 10, contains, true}},
    {"test_scene", {test_scene, 11, contains, true}},
    {"test_add_res", {test_add_res, 12, contains, true}},
    {"test_sub_res", {test_sub_res, 13, contains, true}},
    {"test_add_item", {test_add_item, 14, contains, true}},
    {"test_add_equip", {test_add_equip, 15, contains, true}},
    {"test_add_skill", {test_add_skill, 16, contains, true}},
    {"test_get_effect", {test_get_effect, 17, contains, true}},
    {"invisible", {nothing, 18, exact, true}},
    {"update_data_again", {nothing, 19, exact, true}},
    {"buy_the_item", {nothing, 21, exact, true}},
    {"test_logout", {test_logout, 23, exact, true}},
    {"test_levelup", {test_levelup, 24, contains, true}},
    {"test_reset_vip", {test_reset_vip, 25, exact, true}},
    {"test_reset_exp", {test_reset_exp, 26, exact, true}},
    {"test_reset_mission", {test_reset_mission, 27, exact, true}},
    {"test_reset_day", {test_reset_day, 28, exact, true}},
    {"test_reset_skill_book", {test_reset_skill_book, 29, exact, true}},
    {"test_reset_quick_bar", {test_reset_quick_bar, 30, exact, true}},
    {"test_show_ui", {test_show_ui, 31, contains, true}},
    {"test_add_main", {test_add_main, 32, contains, true}},
};

}  // namespace

}  // namespace game
