#include "engine/input/input.h"

namespace engine {

void input::begin_frame() {
    m_down.clear();
    m_up.clear();
    for (const auto& e : m_queued) {
        if (e.pressed) {
            if (m_held.insert(e.k).second) m_down.insert(e.k);
        } else if (m_held.erase(e.k) > 0) {
            m_up.insert(e.k);
        }
    }
    m_queued.clear();
}

}  // namespace engine
