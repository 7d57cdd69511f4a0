#pragma once
// The in-game notice board: the content server's notice, fetched once a run, shown on demand.
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/net/http_client.h"
#include "game/online/retry_pacer.h"

namespace game {

// "ui_others/ui_notice".
class ui_notice : public engine::component {
public:
    static void describe(engine::fields<ui_notice>& f) { f("m_root", &ui_notice::m_root); }
    ui_notice();

    // Shows the stored text, or fetches it first.
    void show_notice();
    // Fetches the notice; failures of the whole run count toward giving up.
    void download_notice();
    void read_notice(const engine::http_reply& reply);
    void Init(const std::string& notice);
    void close();
    void start() override;

    engine::weak<engine::object> m_root;  // the frame; its child "des" shows the text
    bool m_init = false;

private:
    retry_pacer m_pacer;
};

}  // namespace game
