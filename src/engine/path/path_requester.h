#pragma once
// A unit's line to the path finder: one request at a time, answered at the frame's path point.
// The answer is the start, the centre of every cell of the route and the end, each end moved
// onto the nearest walkable cell when it lies off the graph; no points when there is no route.
// A path_smoother on the same object smooths the points before the callback sees them.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class path_finder;

class path_requester : public component {
public:
    using path_callback = std::function<void(std::vector<glm::vec3> points)>;

    // Asks the world's active path finder for a route; a request still pending is replaced and
    // its callback never runs. False (logged) when the world has no active path finder.
    // The callback never runs once the requester is disabled or destroyed.
    bool request(glm::vec3 from, glm::vec3 to, path_callback done);
    // A request waits for its answer.
    bool is_pending() const { return m_pending.has_value(); }

    void on_disable() override;

private:
    friend class path_finder;
    struct pending_request {
        glm::vec3 from;
        glm::vec3 to;
        path_callback done;
    };
    void deliver(std::vector<glm::vec3> points);

    std::optional<pending_request> m_pending;
    std::uint64_t m_serial = 0;  // counts requests, so the finder sees a replaced one
    weak<path_finder> m_queued_in;
};

}  // namespace engine
