#pragma once
// An object of the scene tree: a name, an active flag, a transform, a layer and a tag,
// children it owns and components it owns. Destroying is always deferred to the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class world;

class object : public tracked {
public:
    object(world& w, std::string name);
    ~object() override;

    const std::string& name() const { return m_name; }
    void set_name(std::string name) { m_name = std::move(name); }
    world& get_world() const { return m_world; }
    transform& get_transform() { return m_transform; }
    const transform& get_transform() const { return m_transform; }

    int layer() const { return m_layer; }
    void set_layer(int layer) { m_layer = layer; }
    const std::string& tag() const { return m_tag; }
    void set_tag(std::string tag) { m_tag = std::move(tag); }

    bool active_self() const { return m_active; }
    bool active_in_hierarchy() const { return m_active_in_hierarchy; }
    // Activating or deactivating notifies the components below (on_enable / on_disable).
    void set_active(bool active);
    // True once destroy was asked for this object or one above it.
    bool is_destroying() const { return m_destroying_in_hierarchy; }
    // Active in the hierarchy and not being destroyed: its components take part in the frame.
    bool is_live() const { return m_active_in_hierarchy && !m_destroying_in_hierarchy; }

    object* parent() const { return m_parent; }
    // Moves this object under a new parent (null: to the scene's top level), keeping the
    // world position when asked.
    void set_parent(object* new_parent, bool keep_world_position = true);
    // Moves this object before its siblings (child order is the order screens draw in).
    void set_as_first_sibling();
    const std::vector<std::unique_ptr<object>>& children() const { return m_children; }
    object* child(std::string_view name) const;
    // Child by path of names ("a/b/c"); null when any step is missing.
    object* find(std::string_view path) const;
    // Path of names from the top-level object down to this one.
    std::string path() const;

    // Creates a child object (active, at the parent's origin).
    object& create_child(std::string name);

    template <class T, class... Args>
    T& add_component(Args&&... args) {
        auto c = make_component<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    component& add_component(std::unique_ptr<component> c) { return attach(std::move(c)); }

    // The first live component that is a T, or null. Answers are kept per type until the
    // component list changes, so a crowd's lookups pay the casts once.
    template <class T>
    T* get_component() const {
        const void* key = &lookup_key<T>;
        for (const auto& [k, found] : m_lookups)
            if (k == key) return static_cast<T*>(found);
        T* first = nullptr;
        for (const auto& c : m_components)
            if (!c->m_destroying)
                if ((first = dynamic_cast<T*>(c.get()))) break;
        m_lookups.emplace_back(key, first);
        return first;
    }
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (!c->m_destroying)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const {
        if (auto* t = get_component<T>(); t && (include_inactive || active_in_hierarchy())) return t;
        for (const auto& ch : m_children)
            if (include_inactive || ch->active_in_hierarchy())
                if (auto* t = ch->get_component_in_children<T>(include_inactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const {
        std::vector<T*> out;
        collect_in_children<T>(out, include_inactive);
        return out;
    }
    template <class T>
    T* get_component_in_parent() const {
        for (const object* o = this; o; o = o->m_parent)
            if (auto* t = o->get_component<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<component>>& components() const { return m_components; }

private:
    friend class world;
    // One address per component type, the key of the kept lookups (writable, so never merged).
    template <class T>
    static inline char lookup_key = 0;
    // Kept lookups by type key, each answer already cast to T*, so reading one back is a
    // static_cast. Cleared when a component is added, starts dying or goes.
    mutable std::vector<std::pair<const void*, void*>> m_lookups;
    void components_changed() { m_lookups.clear(); }
    component& attach(std::unique_ptr<component> c);
    template <class T>
    void collect_in_children(std::vector<T*>& out, bool include_inactive) const {
        if (!include_inactive && !active_in_hierarchy()) return;
        for (auto* t : get_components<T>()) out.push_back(t);
        for (const auto& ch : m_children) ch->collect_in_children<T>(out, include_inactive);
    }
    void notify_activation(bool was_active);
    // Brings the cached hierarchy flags of this object and those below up to date.
    void refresh_hierarchy();

    world& m_world;
    std::string m_name;
    transform m_transform;
    int m_layer = 0;
    std::string m_tag;
    bool m_active = true;
    bool m_destroying = false;
    // This object's and every ancestor's flags combined, kept by refresh_hierarchy.
    bool m_active_in_hierarchy = true;
    bool m_destroying_in_hierarchy = false;
    object* m_parent = nullptr;
    std::vector<std::unique_ptr<object>> m_children;
    std::vector<std::unique_ptr<component>> m_components;
};

}  // namespace engine
