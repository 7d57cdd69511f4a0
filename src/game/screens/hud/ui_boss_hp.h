#pragma once
// The HUD's boss panel: every boss made is remembered; every 0.1 s the nearest within 20 of the
// hero is shown (name, hit points, stability, buff icons). The panel hides and stops looking
// once no remembered boss is left.
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/message.h"

namespace game {

class prg_cut;
class ui_hp_prg;
class unit_ex;

class ui_boss_hp : public engine::component, public IMessage {
public:
    static void describe(engine::fields<ui_boss_hp>&) {}

    std::vector<engine::weak<unit_ex>> m_boss;
    engine::weak<ui_hp_prg> m_ui_hp_rpg;  // "hp"
    engine::weak<prg_cut> m_stable_prg;   // "hp/block"
    engine::weak<unit_ex> m_target_boss;

    void update_show();
    void update_buffers();
    void message(s_message& msg) override;
    void start() override;
    void on_destroy() override;
};

}  // namespace game
