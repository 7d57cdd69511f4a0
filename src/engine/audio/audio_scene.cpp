/*
 * Keeps weak handles to audio components in the order they were added and filters them at each
 * read, so a destroyed or disabled entry still in a list is never handed out.
 */
#include "engine/audio/audio_scene.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"

namespace engine {

namespace {

// A repeated add keeps the item's first place in the order.
template <class T>
void add_once(std::vector<weak<T>>& list, T& item) {
    const weak<T> handle(&item);
    if (std::find(list.begin(), list.end(), handle) == list.end()) list.push_back(handle);
}

}  // namespace

void audio_scene::add(audio_source& s) { add_once(m_sources, s); }
void audio_scene::remove(audio_source& s) { std::erase(m_sources, weak<audio_source>(&s)); }
void audio_scene::add(audio_listener& l) { add_once(m_listeners, l); }
void audio_scene::remove(audio_listener& l) { std::erase(m_listeners, weak<audio_listener>(&l)); }

std::vector<audio_source*> audio_scene::sources() const {
    std::vector<audio_source*> out;
    for (const auto& s : m_sources)
        if (audio_source* live = s.get(); live && live->is_active_and_enabled()) out.push_back(live);
    return out;
}

// Entries that are gone or disabled are passed over: with two listeners, the second takes over
// while the first is disabled.
audio_listener* audio_scene::listener() const {
    for (const auto& l : m_listeners)
        if (audio_listener* live = l.get(); live && live->is_active_and_enabled()) return live;
    return nullptr;
}

}  // namespace engine
