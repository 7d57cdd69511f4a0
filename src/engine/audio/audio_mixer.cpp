/*
 * Reads mixer XML into a tree of volume groups and finds groups by name or exposed parameter.
 * parse checks the top level and hands the single master group to mixer_reader, which descends
 * recursively and stops at the first error, so a faulty file yields no mixer. Volumes are kept in
 * decibels and become linear gain only when gain() is called, so a change through set_float also
 * counts for the groups below.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

#include "engine/assets/asset_db.h"
#include "engine/assets/content_text.h"
#include "engine/assets/xml_text.h"

namespace engine {
namespace {

// The linear gain of a volume in decibels.
float gain_of_db(float db) { return std::pow(10.0f, db / 20.0f); }

}  // namespace

// Multiplying linear gains up to the master equals adding decibels: a group at -20 dB under a
// parent at -20 dB gives 0.1 x 0.1 = 0.01.
float audio_mixer_group::gain() const {
    float g = 1.0f;
    for (const audio_mixer_group* at = this; at; at = at->m_parent) g *= gain_of_db(at->m_volume_db);
    return g;
}

// Carries the mixer being filled and the first error through the recursion. The mixer and the text
// are borrowed and must outlive the reader; the text serves to turn a node's offset into a line
// number.
class mixer_reader {
public:
    mixer_reader(audio_mixer& mixer, std::string_view text, std::string_view source)
        : m_mixer(mixer), m_text(text), m_source(source) {}

    // Adds the group before its children, so the master, read first, stands at the front of
    // m_groups where master() looks. After a false return the mixer may hold a half-read tree and
    // must be dropped.
    bool read_group(const pugi::xml_node& node, audio_mixer_group* parent, int depth) {
        if (depth > max_mixer_depth)
            return fail(node, "groups nest deeper than " + std::to_string(max_mixer_depth) + " levels");
        // Each group has its own allocation, so this reference, the children's m_parent and the
        // pointers in m_exposed stay valid while the vector grows.
        auto& group = *m_mixer.m_groups.emplace_back(std::make_unique<audio_mixer_group>());
        group.m_parent = parent;
        for (auto attr : node.attributes()) {
            const std::string_view name = attr.name();
            const std::string_view value = attr.value();
            std::string err;
            if (name == "name") {
                if (value.empty()) return fail(node, "a group's name is empty");
                // The group being read is already in the list, but its own name is still empty
                // when its name attribute is first met, so a match means another group.
                if (m_mixer.find_group(value))
                    return fail(node, "a second group named '" + std::string(value) + "'");
                group.m_name = std::string(value);
            } else if (name == "volume") {
                if (!parse_number(value, min_mixer_volume_db, max_mixer_volume_db, group.m_volume_db, err))
                    return fail(node, "volume: " + err);
            } else if (name == "parameter") {
                if (value.empty()) return fail(node, "a parameter's name is empty");
                if (m_mixer.exposed_group(value))
                    return fail(node, "parameter '" + std::string(value) + "' is exposed twice");
                m_mixer.m_exposed.push_back({std::string(value), &group});
            } else {
                return fail(node, "unknown attribute '" + std::string(name) + "'");
            }
        }
        if (group.m_name.empty()) return fail(node, "a group has no name");
        for (auto child : node.children()) {
            // Comments and text between the elements are passed over.
            if (child.type() != pugi::node_element) continue;
            if (std::string_view(child.name()) != "group")
                return fail(child, "unknown element <" + std::string(child.name()) + ">");
            if (!read_group(child, &group, depth + 1)) return false;
        }
        return true;
    }

    bool fail(const pugi::xml_node& node, const std::string& reason) {
        m_error = place_of(m_source, m_text, node) + reason;
        return false;
    }

    const std::string& error() const { return m_error; }

private:
    audio_mixer& m_mixer;
    std::string_view m_text;
    std::string m_source;
    std::string m_error;
};

std::shared_ptr<audio_mixer> audio_mixer::parse(std::string_view text, std::string_view source_name,
                                                std::string& error) {
    pugi::xml_document doc;
    if (!parse_xml(doc, text, source_name, error)) return nullptr;
    // A shared_ptr must own the mixer before reading starts, because find_group calls
    // shared_from_this() on a match, and that throws for an object without an owner.
    auto mixer = std::make_shared<audio_mixer>();
    mixer_reader reader(*mixer, text, source_name);
    const pugi::xml_node top = doc.document_element();
    if (std::string_view(top.name()) != "mixer") {
        reader.fail(top, "the root element must be <mixer>");
        error = reader.error();
        return nullptr;
    }
    pugi::xml_node master;
    for (auto child : top.children()) {
        if (child.type() != pugi::node_element) continue;
        const bool is_group = std::string_view(child.name()) == "group";
        if (!is_group || master) {
            reader.fail(child, is_group ? "a mixer has one master group"
                                        : "unknown element <" + std::string(child.name()) + ">");
            error = reader.error();
            return nullptr;
        }
        master = child;
    }
    if (!master) {
        reader.fail(top, "a mixer needs a master group");
        error = reader.error();
        return nullptr;
    }
    if (!reader.read_group(master, nullptr, 1)) {
        error = reader.error();
        return nullptr;
    }
    return mixer;
}

std::shared_ptr<audio_mixer> audio_mixer::load(asset_db& assets, std::string_view path, std::string& error) {
    return assets.load_cached<audio_mixer>(
        path, [path](const asset& a, std::string& err) { return parse(a.bytes, path, err); }, error);
}

std::shared_ptr<const audio_mixer_group> audio_mixer::shared(const audio_mixer_group* g) const {
    // The result points at the group but shares ownership of the whole mixer, so the parents that
    // gain() walks stay alive with it.
    return g ? std::shared_ptr<const audio_mixer_group>(shared_from_this(), g) : nullptr;
}

std::shared_ptr<const audio_mixer_group> audio_mixer::find_group(std::string_view name) const {
    for (const auto& g : m_groups)
        if (g->m_name == name) return shared(g.get());
    return nullptr;
}

audio_mixer_group* audio_mixer::exposed_group(std::string_view parameter) const {
    for (const auto& e : m_exposed)
        if (e.parameter == parameter) return e.group;
    return nullptr;
}

std::shared_ptr<const audio_mixer_group> audio_mixer::group_of(std::string_view parameter) const {
    return shared(exposed_group(parameter));
}

bool audio_mixer::set_float(std::string_view parameter, float db) {
    audio_mixer_group* g = exposed_group(parameter);
    // The finite test is needed beside the range: NaN compares false with both bounds and would
    // otherwise be stored.
    if (!g || !std::isfinite(db) || db < min_mixer_volume_db || db > max_mixer_volume_db) return false;
    g->m_volume_db = db;
    return true;
}

bool audio_mixer::get_float(std::string_view parameter, float& db) const {
    const audio_mixer_group* g = exposed_group(parameter);
    if (!g) return false;
    db = g->m_volume_db;
    return true;
}

}  // namespace engine
