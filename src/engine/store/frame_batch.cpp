#include "engine/store/frame_batch.h"

namespace engine {

// The store is made first, so it outlives this service at the world's end.
frame_batch::frame_batch(world& w) : m_store(w.service<kv_store>()) {}

void frame_batch::begin_frame() {
    // Still open: the last frame was cut short by an exception, half done.
    if (m_batch) m_batch->abandon("the last frame ended by an exception");
    m_batch.emplace(m_store);
}

void frame_batch::end_frame() { close_now(); }

bool frame_batch::close_now() {
    if (!m_batch || m_store.batch_depth() > 1) return true;
    const bool committed = m_batch->close();
    m_batch.reset();
    return committed;
}

}  // namespace engine
