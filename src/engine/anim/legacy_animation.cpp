/*
 * Keeps one playback record per clip name and advances the playing ones on each update. The editor
 * strings are turned into records in awake, which may also start one clip. After that, play,
 * cross_fade and stop set flags, speeds, weights and rates, while update moves time, blends
 * weights and ends clips. Immediate and queued fades both go through start_fade, the queued ones
 * from the end of update once nothing is playing. Records are not removed, so a stopped or
 * finished clip can be played again by name.
 */
#include "engine/anim/legacy_animation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <pugixml.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace engine {

// The pointer goes into m_states, so it must not be kept across an add_clip, which may append and
// move the records.
legacy_animation::clip_state* legacy_animation::find(std::string_view name) {
    for (auto& c : m_states)
        if (c.name == name) return &c;
    return nullptr;
}

const legacy_animation::clip_state* legacy_animation::find(std::string_view name) const {
    return const_cast<legacy_animation*>(this)->find(name);
}

// Replacing a clip changes its length and loop flag but keeps its time, weights and flags, so a
// playing clip carries on. A length that is zero, negative or not a number becomes 1 second.
void legacy_animation::add_clip(std::string name, float length, bool loop) {
    clip_state* c = find(name);
    if (!c) c = &m_states.emplace_back();
    c->name = std::move(name);
    c->length = length > 0.0f ? length : 1.0f;
    c->loop = loop;
}

bool legacy_animation::has_clip(std::string_view name) const { return find(name) != nullptr; }

std::optional<legacy_clip> legacy_animation::clip(std::string_view name) const {
    const clip_state* c = find(name);
    if (!c) return std::nullopt;
    return legacy_clip{c->name, c->length, c->loop};
}

std::optional<legacy_clip> parse_legacy_clip(std::string_view xml, std::string_view source,
                                             std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    const pugi::xml_node node = doc.child("clip");
    const std::string where(source);
    if (!parsed || !node) {
        error = where + ": " + (parsed ? std::string("no <clip> element") : parsed.description());
        return std::nullopt;
    }
    legacy_clip clip;
    clip.name = node.attribute("name").value();
    const std::string_view length = node.attribute("length").value();
    // from_chars stops at the first character it cannot use, so the end is compared too: "1.2s"
    // reads as 1.2 but is rejected. A missing attribute gives empty text, which fails as well, and
    // isfinite is needed because from_chars accepts "inf" and "nan".
    const auto [end, ec] = std::from_chars(length.data(), length.data() + length.size(), clip.length);
    if (clip.name.empty() || ec != std::errc() || end != length.data() + length.size() ||
        !std::isfinite(clip.length) || clip.length <= 0.0f) {
        error = where + ": <clip> needs a name and a positive length";
        return std::nullopt;
    }
    clip.loop = node.attribute("loop").as_bool();
    return clip;
}

bool legacy_animation::play(std::string_view name, float speed) {
    clip_state* target = find(name);
    if (!target) return false;
    // Queued clips are dropped too, so one waiting from an earlier cross_fade does not start after
    // this clip ends.
    for (auto& c : m_states) c.playing = c.queued = false, c.weight = c.target_weight = 0.0f;
    target->playing = true;
    target->time = 0.0f;
    target->speed = speed;
    target->weight = target->target_weight = 1.0f;
    return true;
}

// The rate covers the full range from 0 to 1: a fade of 0.5 s gives 2 per second, so a clip
// already at weight 0.4 reaches 1 in 0.3 s. Without a fade length the rate is 0, which update
// could not move, so the weights are set here at once.
void legacy_animation::start_fade(clip_state& target, float fade_length, float speed) {
    const float rate = fade_length > 0.0f ? 1.0f / fade_length : 0.0f;
    for (auto& c : m_states) {
        if (&c == &target || !c.playing) continue;
        c.target_weight = 0.0f;
        c.fade_rate = rate;
        if (rate == 0.0f) c.playing = false, c.weight = 0.0f;
    }
    // A target that is still playing keeps its time and weight, so fading back to a clip on its
    // way out continues without a jump.
    if (!target.playing) {
        target.time = 0.0f;
        target.weight = 0.0f;
    }
    target.playing = true;
    target.queued = false;
    target.speed = speed;
    target.target_weight = 1.0f;
    target.fade_rate = rate;
    if (rate == 0.0f) target.weight = 1.0f;
}

bool legacy_animation::cross_fade(std::string_view name, float fade_length, float speed, queue_mode mode) {
    clip_state* target = find(name);
    if (!target) return false;
    // With no other clip playing the fade starts at once. Otherwise the request waits in the
    // record for update, and a looping clip holds it back until that clip is faded out or stopped.
    if (mode == queue_mode::complete_others &&
        std::any_of(m_states.begin(), m_states.end(),
                    [&](const clip_state& c) { return c.playing && &c != target; })) {
        target->queued = true;
        target->speed = speed;
        target->queued_fade = fade_length;
        return true;
    }
    start_fade(*target, fade_length, speed);
    return true;
}

void legacy_animation::stop(std::string_view name) {
    if (clip_state* c = find(name))
        c->playing = c->queued = false, c->weight = c->target_weight = 0.0f, c->time = 0.0f;
}

void legacy_animation::stop() {
    for (auto& c : m_states) c.playing = c.queued = false, c.weight = c.target_weight = 0.0f, c.time = 0.0f;
}

bool legacy_animation::is_playing(std::string_view name) const {
    const clip_state* c = find(name);
    return c && c->playing;
}

bool legacy_animation::is_playing() const {
    return std::any_of(m_states.begin(), m_states.end(), [](const clip_state& c) { return c.playing; });
}

float legacy_animation::time(std::string_view name) const {
    const clip_state* c = find(name);
    return c && c->playing ? c->time : 0.0f;
}

float legacy_animation::weight(std::string_view name) const {
    const clip_state* c = find(name);
    return c ? c->weight : 0.0f;
}

void legacy_animation::awake() {
    for (const auto& item : m_clips) {
        // "name:length" or "name:length:loop"
        const auto first = item.find(':');
        // In "walk:1.5:loop" first is 4 and second is 8, so the length text is substr(5, 3),
        // "1.5". Without a second colon the count is huge and substr cuts it at the end of the
        // item.
        const auto second = first == std::string::npos ? std::string::npos : item.find(':', first + 1);
        float length = 0.0f;
        bool loop = false;
        const bool ok =
            first != std::string::npos &&
            detail::parse_float(std::string_view(item).substr(first + 1, second - first - 1), length) &&
            length > 0.0f && (second == std::string::npos || item.substr(second + 1) == "loop");
        if (!ok) {
            log::error(owner().path() + ": legacy_animation clip '" + item + "' is not name:length[:loop]");
            continue;
        }
        loop = second != std::string::npos;
        add_clip(item.substr(0, first), length, loop);
    }
    if (!m_play_automatically.empty() && !play(m_play_automatically))
        log::error(owner().path() + ": legacy_animation has no clip '" + m_play_automatically + "'");
}

void legacy_animation::update() {
    const float dt = component::time().delta_time;
    bool any_playing = false;
    for (auto& c : m_states) {
        if (!c.playing) continue;
        c.time += dt * c.speed;
        // min and max land the weight exactly on its target, which the equality tests here and in
        // faded_out rely on.
        if (c.weight != c.target_weight)
            c.weight = c.target_weight > c.weight ? std::min(c.target_weight, c.weight + c.fade_rate * dt)
                                                  : std::max(c.target_weight, c.weight - c.fade_rate * dt);
        const bool ended = !c.loop && c.time >= c.length;
        // The target weight is tested as well because a clip that has just begun to fade in also
        // has weight 0.
        const bool faded_out = c.target_weight == 0.0f && c.weight == 0.0f;
        if (ended || faded_out) {
            c.playing = false;
            c.time = 0.0f;
            c.weight = 0.0f;
        }
        any_playing = any_playing || c.playing;
    }
    if (any_playing) return;
    // One queued clip starts, the first in record order; others wait for a later update that finds
    // nothing playing.
    for (auto& c : m_states)
        if (c.queued) {
            start_fade(c, c.queued_fade, c.speed);
            break;
        }
}

void legacy_animation::describe(fields<legacy_animation>& f) {
    f("m_clips", &legacy_animation::m_clips)("m_play_automatically", &legacy_animation::m_play_automatically);
}

static const register_component<legacy_animation> registration{"legacy_animation"};

}  // namespace engine
