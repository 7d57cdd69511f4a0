#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

audio_source* play_clip_at_point(world& w, std::string_view clip_path, const asset& clip, glm::vec3 point,
                                 float volume) {
    const std::optional<float> length = clip_length(clip);
    if (!length) {
        log::error("play at a point: '" + std::string(clip_path) + "' is not an audio clip");
        return nullptr;
    }
    object& o = w.create_object("one shot audio");
    o.get_transform().set_position(point);
    auto& source = o.add_component<audio_source>();
    source.m_clip = std::string(clip_path);
    source.m_volume = volume;
    source.play();
    w.destroy(o, *length);
    return &source;
}

}  // namespace engine
