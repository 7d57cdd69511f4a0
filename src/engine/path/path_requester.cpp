/*
 * Hands one route request at a time to the world's active path finder and brings back the answer:
 * request stores it and queues the component, then deliver smooths the points if it can and runs
 * the callback.
 */
#include "engine/path/path_requester.h"

#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/path/path_finder.h"
#include "engine/path/path_smoother.h"

namespace engine {

bool path_requester::request(glm::vec3 from, glm::vec3 to, path_callback done) {
    path_finder* finder = path_finder::active_in(get_world());
    if (!finder) {
        log::warning("path_requester '" + owner().path() + "': no active path finder; request dropped");
        return false;
    }
    m_pending = pending_request{from, to, std::move(done)};
    ++m_serial;
    // While still queued with this finder, a newer request only overwrites m_pending and raises
    // m_serial; the component is not enqueued a second time.
    if (m_queued_in.get() != finder) {
        m_queued_in = finder;
        finder->enqueue(*this);
    }
    return true;
}

void path_requester::on_disable() {
    m_pending.reset();
    m_queued_in.reset();
}

void path_requester::deliver(std::vector<glm::vec3> points) {
    // Cleared before the call, so the callback may ask again at once.
    path_callback done = std::move(m_pending->done);
    m_pending.reset();
    m_queued_in.reset();
    if (const auto* smoother = owner().get_component<path_smoother>(); smoother && smoother->enabled())
        smoother->apply(points);
    if (done) done(std::move(points));
}

static const register_component<path_requester> registration{"path_requester"};

}  // namespace engine
