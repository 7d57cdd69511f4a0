#pragma once
// The "you got" popup: a new item, skill, rune, building or first unlock, with its icon, name and
// description. Closing it flies the icon to the HUD button where the new thing lives.
#include <memory>
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace game {

class item;
class skill;
struct s_t_build;
struct s_t_gune;
struct s_t_first_unlock;

class ui_get_tip : public engine::component {
public:
    static void describe(engine::fields<ui_get_tip>& f) {
        f("m_type", &ui_get_tip::m_type)("m_icon", &ui_get_tip::m_icon);
    }

    void init(const std::string& title, const std::shared_ptr<item>& citem, const std::string& target);
    void init(const std::string& title, const std::shared_ptr<skill>& cskill);
    void init(const std::string& title, const s_t_gune& cgune);
    void init(const std::string& title, const s_t_build& cbuild);
    void init(const s_t_first_unlock& unlock);
    // Switches the popup off and flies its icon to the target of m_type, when there is one.
    void close();

    void start() override;

    std::string m_type;  // "bag", "build", "res" or empty: where the icon flies on closing
    std::string m_icon;  // the icon shown

private:
    // Fills the children and switches the popup on, with the sound of that id (0: none).
    void show(bool glow, const std::string& title, const std::string& icon, const std::string& name_id,
              const std::string& des_id, std::int32_t sound);
};

}  // namespace game
