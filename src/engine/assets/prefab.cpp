#include "engine/assets/prefab.h"

#include <pugixml.hpp>

#include "engine/assets/asset_db.h"
#include "engine/assets/component_registry.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct pending_reference {
    component* target;
    const field_desc* field;
    std::string text;
    std::string where;
};

class builder {
public:
    builder(world& w, std::string_view source) : m_world(w), m_source(source) {}

    bool build_object(const pugi::xml_node& node, object* parent, const std::string& parent_where, bool top) {
        const std::string name = node.attribute("name").as_string();
        const std::string where = parent_where.empty() ? name : parent_where + "/" + name;
        object& o = parent ? parent->create_child(name) : m_world.create_object(name);
        if (top) m_roots.push_back(&o);

        if (auto a = node.attribute("active");
            a && !set_plain(a.as_string(), where, "active", [&](auto t, auto& e) {
                bool v;
                if (!detail::parse_value(t, v, e)) return false;
                o.set_active(v);
                return true;
            }))
            return false;
        if (auto a = node.attribute("layer")) o.set_layer(a.as_int());
        if (auto a = node.attribute("tag")) o.set_tag(a.as_string());
        glm::vec3 v;
        std::string err;
        if (auto a = node.attribute("position")) {
            if (!detail::parse_value(a.as_string(), v, err)) return fail(where, "position", err);
            o.get_transform().set_local_position(v);
        }
        if (auto a = node.attribute("rotation")) {
            if (!detail::parse_value(a.as_string(), v, err)) return fail(where, "rotation", err);
            o.get_transform().set_local_euler_angles(v);
        }
        if (auto a = node.attribute("scale")) {
            if (!detail::parse_value(a.as_string(), v, err)) return fail(where, "scale", err);
            o.get_transform().set_local_scale(v);
        }

        for (auto child : node.children()) {
            const std::string_view tag = child.name();
            if (tag == "component") {
                if (!build_component(child, o, where)) return false;
            } else if (tag == "object") {
                if (!build_object(child, &o, where, false)) return false;
            } else if (child.type() == pugi::node_element) {
                return fail(where, tag, "unknown element");
            }
        }
        return true;
    }

    bool resolve_references() {
        for (const auto& ref : m_references) {
            std::string err;
            auto resolver = [this](std::string_view path) { return find(path); };
            if (!ref.field->set(*ref.target, ref.text, resolver, err))
                return fail(ref.where, ref.field->name, err);
        }
        return true;
    }

    const std::vector<object*>& roots() const { return m_roots; }
    const std::string& error() const { return m_error; }

private:
    template <class F>
    bool set_plain(std::string_view text, const std::string& where, std::string_view what, F&& f) {
        std::string err;
        if (f(text, err)) return true;
        return fail(where, what, err);
    }

    bool build_component(const pugi::xml_node& node, object& o, const std::string& where) {
        const std::string type_name = node.attribute("type").as_string();
        const component_type* type = component_registry::global().find(type_name);
        const std::string here = where + " [" + type_name + "]";
        if (!type) return fail(where, type_name, "unknown component type");
        component& c = o.add_component(type->make());
        if (auto a = node.attribute("enabled")) c.set_enabled(a.as_bool());
        for (auto attr : node.attributes()) {
            const std::string_view attr_name = attr.name();
            if (attr_name == "type" || attr_name == "enabled") continue;
            const field_desc* f = type->field(attr_name);
            if (!f) return fail(here, attr_name, "unknown field");
            if (f->is_reference) {
                m_references.push_back({&c, f, attr.as_string(), here});
                continue;
            }
            std::string err;
            if (!f->set(c, attr.as_string(), {}, err)) return fail(here, attr_name, err);
        }
        return true;
    }

    object* find(std::string_view path) const {
        if (path.empty() || path == ".") return m_roots.empty() ? nullptr : m_roots.front();
        const auto slash = path.find('/');
        const std::string_view top = path.substr(0, slash);
        for (object* r : m_roots)
            if (r->name() == top)
                return slash == std::string_view::npos ? r : r->find(path.substr(slash + 1));
        return nullptr;
    }

    bool fail(std::string_view where, std::string_view what, std::string_view reason) {
        m_error = std::string(m_source) + ": " + std::string(where) + ": " + std::string(what) + ": " +
                  std::string(reason);
        return false;
    }

    world& m_world;
    std::string m_source;
    std::vector<object*> m_roots;
    std::vector<pending_reference> m_references;
    std::string m_error;
};

}  // namespace

prefab_result build_prefab(world& w, std::string_view xml_text, std::string_view source_name,
                           object* parent) {
    prefab_result result;
    pugi::xml_document doc;
    const auto parsed = doc.load_buffer(xml_text.data(), xml_text.size());
    if (!parsed) {
        result.error = std::string(source_name) + ": not valid XML at offset " +
                       std::to_string(parsed.offset) + ": " + parsed.description();
        return result;
    }
    const auto top = doc.child("prefab");
    if (!top) {
        result.error = std::string(source_name) + ": the root element must be <prefab>";
        return result;
    }

    bool ok = true;
    builder b(w, source_name);
    {
        world::construction_scope scope(w);
        for (auto node : top.children("object")) {
            ok = b.build_object(node, parent, "", true);
            if (!ok) break;
        }
        if (ok) ok = b.resolve_references();
        if (!ok) {
            // Inactive first, so nothing of the broken tree wakes up before it goes.
            for (object* r : b.roots()) {
                r->set_active(false);
                w.destroy(*r);
            }
        }
    }
    if (!ok) {
        result.error = b.error();
        return result;
    }
    result.roots = b.roots();
    return result;
}

prefab_result instantiate_prefab(world& w, asset_db& assets, std::string_view asset_path, object* parent) {
    auto text = assets.read_text(asset_path);
    if (!text) {
        prefab_result r;
        r.error = std::string(asset_path) + ": no such asset";
        return r;
    }
    return build_prefab(w, *text, asset_path, parent);
}

prefab_result load_scene(world& w, asset_db& assets, std::string_view asset_path) {
    w.unload_scene();
    return instantiate_prefab(w, assets, asset_path, nullptr);
}

}  // namespace engine
