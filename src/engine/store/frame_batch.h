#pragma once
// One store batch around each frame of a world: any number of saves made during a frame commit
// once, at its end (after late_update). A world gets it by asking for the service; without it
// every save writes at once.
#include <optional>

#include "engine/core/world.h"
#include "engine/store/kv_store.h"

namespace engine {

class frame_batch : public world_system {
public:
    explicit frame_batch(world& w);

    void begin_frame() override;
    void end_frame() override;

    // Closes the frame's batch at once, for what must not wait for the frame's end (quitting,
    // going to the background, a scene change); the rest of the frame saves at once. False when
    // its commit failed (logged; the changes stay pending). While a batch inside it is still open
    // (a purchase under way) the frame's batch stays open and commits with the frame.
    bool close_now();

private:
    kv_store& m_store;
    std::optional<store_batch> m_batch;
};

}  // namespace engine
