#pragma once
// The rastered image of each text widget, kept until the widget changes: a widget is rastered
// again only when its changed mark is set and what it shows differs, or when its rect's size
// or wrap differ from the last raster. The cache never clears the mark (the renderer does,
// once the widget is drawn).
#include <unordered_map>

#include "engine/core/handle.h"
#include "engine/text/text_rasterer.h"

namespace engine {

class text_cache {
public:
    explicit text_cache(text_rasterer& rasterer) : m_rasterer(rasterer) {}

    // The image of `widget` in a rect of `rect_size` pixels; valid until the next call for it.
    const text_image& image(const text& widget, glm::ivec2 rect_size, bool wrap);
    // Drops the images of destroyed widgets.
    void forget_destroyed();
    // How many times an image was rastered, and how many images are kept.
    int raster_count() const { return m_raster_count; }
    std::size_t size() const { return m_entries.size(); }

private:
    struct entry {
        weak<const text> widget;
        text_style style;
        text_image image;
    };

    text_rasterer& m_rasterer;
    std::unordered_map<std::uint64_t, entry> m_entries;  // by the widget's handle
    int m_raster_count = 0;
};

}  // namespace engine
