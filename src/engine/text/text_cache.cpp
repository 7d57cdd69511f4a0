/*
 * Looks up a widget's image by its handle and rasters it again only when stale.
 */
#include "engine/text/text_cache.h"

#include <unordered_map>

namespace engine {

namespace {

std::uint64_t key_of(const text& widget) {
    return (static_cast<std::uint64_t>(widget.handle_index()) << 32) | widget.handle_generation();
}

}  // namespace

const text_image& text_cache::image(const text& widget, glm::ivec2 rect_size, bool wrap) {
    auto [found, added] = m_entries.try_emplace(key_of(widget));
    entry& e = found->second;
    // A new entry, size or wrap skips the changed mark, which says nothing about the rect.
    bool stale = added || e.style.rect_size != rect_size || e.style.wrap != wrap;
    if (!stale && !widget.changed()) return e.image;
    text_style style = text_style::of(widget, rect_size, wrap);
    if (!stale && style == e.style) return e.image;
    // The weak reference is what forget_destroyed() tests; the key alone cannot tell that a widget
    // is gone.
    e.widget = &widget;
    e.style = std::move(style);
    e.image = m_rasterer.raster(e.style);
    ++m_raster_count;
    return e.image;
}

void text_cache::forget_destroyed() {
    std::erase_if(m_entries, [](const auto& item) { return !item.second.widget; });
}

}  // namespace engine
