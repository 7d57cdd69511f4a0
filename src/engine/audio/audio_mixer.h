#pragma once
// An audio mixer read from a mixer asset: a tree of groups under one master group, each with a
// volume in decibels. Code sets group volumes through named, exposed parameters.
//   <mixer>
//     <group name="Master" volume="0">
//       <group name="Music" volume="0" parameter="music_volume"/>
//       <group name="Effects" volume="-3" parameter="effects_volume"/>
//     </group>
//   </mixer>
// Every group has a name of its own; a parameter names one group's volume. Sources send their
// output to a group and sound at their volume times the gain of that group and every group
// above it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class asset_db;

// Group volumes stay in this range, in decibels: the low end is silence for any device.
constexpr float min_mixer_volume_db = -144.0f;
constexpr float max_mixer_volume_db = 20.0f;
// Groups nest at most this deep in a mixer asset; a deeper file is refused.
constexpr int max_mixer_depth = 32;

class audio_mixer_group {
public:
    const std::string& name() const { return m_name; }
    float volume_db() const { return m_volume_db; }
    const audio_mixer_group* parent() const { return m_parent; }
    // The linear gain of this group's volume times that of every group above it.
    float gain() const;

private:
    friend class audio_mixer;
    friend class mixer_reader;
    std::string m_name;
    float m_volume_db = 0.0f;
    const audio_mixer_group* m_parent = nullptr;
};

class audio_mixer : public std::enable_shared_from_this<audio_mixer> {
public:
    // Reads mixer text; null with the cause ("file:line: ...") when it is not a mixer.
    static std::shared_ptr<audio_mixer> parse(std::string_view text, std::string_view source_name,
                                              std::string& error);
    // The mixer asset at `path`, shared through the asset cache: everything loading one path
    // mixes through the same groups. Null with the cause.
    static std::shared_ptr<audio_mixer> load(asset_db& assets, std::string_view path, std::string& error);

    const audio_mixer_group& master() const { return *m_groups.front(); }
    // The group of that name, holding the mixer alive; null when there is none.
    std::shared_ptr<const audio_mixer_group> find_group(std::string_view name) const;
    // The group whose volume the parameter sets, holding the mixer alive; null when none does.
    std::shared_ptr<const audio_mixer_group> group_of(std::string_view parameter) const;

    // Sets the parameter's group volume in decibels; false, and nothing changed, for a parameter
    // the mixer does not expose or a value that is not finite or lies outside the volume range.
    bool set_float(std::string_view parameter, float db);
    // The parameter's group volume in decibels; false, and `db` left alone, when not exposed.
    bool get_float(std::string_view parameter, float& db) const;

private:
    struct exposed {
        std::string parameter;
        audio_mixer_group* group;
    };
    audio_mixer_group* exposed_group(std::string_view parameter) const;
    std::shared_ptr<const audio_mixer_group> shared(const audio_mixer_group* g) const;

    std::vector<std::unique_ptr<audio_mixer_group>> m_groups;  // the master first
    std::vector<exposed> m_exposed;
    friend class mixer_reader;
};

}  // namespace engine
