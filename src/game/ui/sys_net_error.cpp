// The root's network-error panel, beside the screens that hold it.
#include "game/core/sys.h"
#include "game/ui/ui_manager.h"

namespace game {

void sys::show_net_error_panel(bool shown) {
    ui_manager* ui = m_ui_manager.get();
    if (!ui) return;
    if (shown)
        ui->show_net_error();
    else
        ui->hide_net_error();
}

}  // namespace game
