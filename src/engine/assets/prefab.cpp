/*
 * Builds live objects from prefab XML. One builder handles one file: it creates objects and
 * components in document order, sets plain fields at once and queues reference fields until the
 * file's objects all exist. An include runs a nested builder on the other file, resolves that
 * file's references, then applies this file's overrides to the result. Errors travel up as false
 * plus a message with file and line. The entry point holds a construction scope around the whole
 * build and, on failure, destroys the roots made so far.
 */
#include "engine/assets/prefab.h"

#include <algorithm>
#include <pugixml.hpp>
#include <unordered_set>

#include "engine/assets/asset_db.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/content_text.h"
#include "engine/assets/xml_text.h"
#include "engine/core/world.h"
#include "engine/render/model.h"

namespace engine {
namespace {

// A reference field's value, kept until the whole file is built so that it may name an object
// declared further down. `node` is a handle into the parsed document, which must outlive this.
struct pending_reference {
    component* target;
    const field_desc* field;
    std::string text;
    std::string where;
    pugi::xml_node node;  // for the line of an error
};

// Builds a single file. m_text is a view, and the queued nodes point into the XML document, so
// both must outlive the builder. Call build_top first and resolve_references after it succeeds.
class builder {
public:
    // `chain` is the files including this one, outermost first, for the cycle check.
    builder(world& w, std::string_view text, std::string_view source, std::vector<std::string> chain = {})
        : m_world(w), m_text(text), m_source(source), m_chain(std::move(chain)) {
        // The file itself joins the chain, so including itself is caught as well.
        m_chain.push_back(m_source);
    }

    // The file's top-level elements under `parent`; `depth` is the depth of its top objects.
    bool build_top(const pugi::xml_node& top, object* parent, int depth) {
        for (auto node : top.children()) {
            const std::string_view tag = node.name();
            if (tag == "object") {
                if (!build_object(node, parent, "", depth, true)) return false;
            } else if (tag == "include") {
                if (!build_include(node, parent, "", depth, true)) return false;
            } else if (node.type() == pugi::node_element) {
                return fail(node, "prefab", tag, "unknown element");
            }
        }
        return true;
    }

    // `depth` counts from 1 for a top-level object of the outermost file.
    bool build_object(const pugi::xml_node& node, object* parent, const std::string& parent_where, int depth,
                      bool top_level) {
        // Tested before anything is created, which also bounds the recursion. Included files carry
        // the depth on, so splitting a tree over files does not get round the limit.
        if (depth > max_prefab_depth) {
            m_error =
                place(node) + "objects nest deeper than " + std::to_string(max_prefab_depth) + " levels";
            return false;
        }
        const std::string name = node.attribute("name").as_string();
        const std::string where = parent_where.empty() ? name : parent_where + "/" + name;
        // An object naming a node of its parent's model adds to that node's object.
        object* model_node = parent ? parent->child(name) : nullptr;
        // An object is reused just when this builder knows it came from a model. A same-named
        // child from elsewhere, such as an earlier <object>, leads to a new object.
        if (model_node && !m_model_objects.contains(model_node)) model_node = nullptr;
        object& o = model_node ? *model_node
                    : parent   ? parent->create_child(name)
                               : m_world.create_object(name);
        // Recorded before the attributes are read, so a failure further on still leaves the object
        // in the list that build_prefab cleans up.
        if (top_level) m_roots.push_back(&o);

        std::string err;
        if (auto a = node.attribute("active")) {
            bool active = true;
            if (!detail::parse_value(a.as_string(), active, err)) return fail(node, where, "active", err);
            o.set_active(active);
        }
        if (auto a = node.attribute("layer")) {
            int layer = 0;
            // "31" is accepted; "32" fails with "expected a whole number from 0 to 31".
            if (!parse_number(a.as_string(), 0, 31, layer, err)) return fail(node, where, "layer", err);
            o.set_layer(layer);
        }
        if (auto a = node.attribute("tag")) o.set_tag(a.as_string());
        glm::vec3 v;
        if (auto a = node.attribute("position")) {
            if (!detail::parse_value(a.as_string(), v, err)) return fail(node, where, "position", err);
            o.get_transform().set_local_position(v);
        }
        if (auto a = node.attribute("rotation")) {
            if (!detail::parse_value(a.as_string(), v, err)) return fail(node, where, "rotation", err);
            o.get_transform().set_local_euler_angles(v);
        }
        if (auto a = node.attribute("scale")) {
            if (!detail::parse_value(a.as_string(), v, err)) return fail(node, where, "scale", err);
            o.get_transform().set_local_scale(v);
        }

        // The model's nodes must exist before the child elements are read, because a child
        // <object> looks them up by name.
        if (auto a = node.attribute("model")) {
            // A missing or damaged model is logged by the library and leaves the object bare.
            if (auto m = m_world.service<model_library>().get(a.as_string()))
                for (object* made : build_model(*m, o)) m_model_objects.insert(made);
        }

        for (auto child : node.children()) {
            const std::string_view tag = child.name();
            if (tag == "component") {
                if (!build_component(child, o, where)) return false;
            } else if (tag == "object") {
                if (!build_object(child, &o, where, depth + 1, false)) return false;
            } else if (tag == "include") {
                if (!build_include(child, &o, where, depth + 1, false)) return false;
            } else if (child.type() == pugi::node_element) {
                return fail(child, where, tag, "unknown element");
            }
        }
        return true;
    }

    // Runs after build_top, when every path can be looked up. References are set in document
    // order, so a later one for the same field wins.
    bool resolve_references() {
        for (const auto& ref : m_references) {
            std::string err;
            auto resolver = [this](std::string_view path) { return find(path); };
            if (!ref.field->set(*ref.target, ref.text, resolver, err))
                return fail(ref.node, ref.where, ref.field->name, err);
        }
        return true;
    }

    const std::vector<object*>& roots() const { return m_roots; }
    const std::string& error() const { return m_error; }

private:
    // Builds another prefab file here: its references are resolved among its own objects, and
    // this file's paths reach into it through the tree. At the top level its objects count as
    // this file's top objects.
    bool build_include(const pugi::xml_node& node, object* parent, const std::string& where, int depth,
                       bool top_level) {
        const std::string path = node.attribute("prefab").as_string();
        const std::string here = where.empty() ? "include" : where + "/include";
        if (path.empty()) return fail(node, here, "prefab", "no file named");
        // The chain holds the including files, not every file read, so one prefab may be included
        // twice side by side. If a includes b and b includes a, the inner chain is a, b and the
        // message reads "a -> b -> a".
        if (std::find(m_chain.begin(), m_chain.end(), path) != m_chain.end()) {
            std::string cycle;
            for (const auto& file : m_chain) cycle += file + " -> ";
            return fail(node, here, path, "include cycle " + cycle + path);
        }
        if (depth > max_prefab_depth)
            return fail(node, here, path,
                        "objects nest deeper than " + std::to_string(max_prefab_depth) + " levels");
        const auto text = m_world.service<asset_db>().read_text(path);
        if (!text) return fail(node, here, path, "no such prefab");
        // Declared before `inner`, whose queued references hold nodes of this document.
        pugi::xml_document doc;
        if (!parse_xml(doc, *text, path, m_error)) return false;
        const auto top = doc.child("prefab");
        if (!top) return fail(node, here, path, "the root element must be <prefab>");
        builder inner(m_world, *text, path, m_chain);
        // The included file's references are resolved before set_included runs, so the values this
        // file sets come last and win.
        const bool ok = inner.build_top(top, parent, depth) && inner.resolve_references();
        // What the inner file built goes with this file's tree, also when it failed.
        if (top_level) m_roots.insert(m_roots.end(), inner.roots().begin(), inner.roots().end());
        for (const object* made : inner.m_model_objects) m_model_objects.insert(made);
        if (!ok) {
            m_error = inner.error();
            return false;
        }
        return set_included(node, inner, here);
    }

    // <set object="path"> children of an include: fields of components the included objects
    // already have, set by this file after the included file's own; references resolve here.
    bool set_included(const pugi::xml_node& include, const builder& inner, const std::string& here) {
        for (auto node : include.children()) {
            if (node.type() != pugi::node_element) continue;
            if (std::string_view(node.name()) != "set") return fail(node, here, node.name(), "unknown element");
            const std::string path = node.attribute("object").as_string();
            object* o = inner.find(path);
            // The empty path is refused explicitly, because find would answer it with the first
            // included object. "." is the way to name that one.
            if (path.empty() || !o) return fail(node, here + "/set", path, "no such included object");
            for (auto child : node.children()) {
                if (child.type() != pugi::node_element) continue;
                const std::string where = here + "/set " + path;
                if (std::string_view(child.name()) != "component") return fail(child, where, child.name(), "unknown element");
                const std::string type_name = child.attribute("type").as_string();
                const component_type* type = component_registry::global().find(type_name);
                component* c = nullptr;
                // An unknown type leaves `c` null and ends in the same error as a missing
                // component. If the object has several of the type, the first is set.
                if (type)
                    for (const auto& existing : o->components())
                        if (!c && component_registry::global().type_of(*existing) == type) c = existing.get();
                if (!c) return fail(child, where, type_name, "the included object has no such component");
                if (!set_fields(child, *c, *type, where + " [" + type_name + "]")) return false;
            }
        }
        return true;
    }

    bool build_component(const pugi::xml_node& node, object& o, const std::string& where) {
        const std::string type_name = node.attribute("type").as_string();
        const component_type* type = component_registry::global().find(type_name);
        const std::string here = where + " [" + type_name + "]";
        if (!type) return fail(node, where, type_name, "unknown component type");
        component* made_by_model = nullptr;
        // The search is limited to objects made from a model; on others, the element goes straight
        // to add_component.
        if (m_model_objects.contains(&o))
            for (const auto& existing : o.components())
                if (component_registry::global().type_of(*existing) == type) made_by_model = existing.get();
        // On a model's node, a component of a kind the model made there (its renderer) sets that one.
        component& c = made_by_model ? *made_by_model : o.add_component(type->make());
        return set_fields(node, c, *type, here);
    }

    // A component element's "enabled" and field attributes on `c`; references wait for the end.
    bool set_fields(const pugi::xml_node& node, component& c, const component_type& type, const std::string& here) {
        // "enabled" and "type" belong to the element itself, so the loop below skips them instead
        // of looking for fields with those names.
        if (auto a = node.attribute("enabled")) c.set_enabled(a.as_bool());
        for (auto attr : node.attributes()) {
            const std::string_view attr_name = attr.name();
            if (attr_name == "type" || attr_name == "enabled") continue;
            const field_desc* f = type.field(attr_name);
            if (!f) return fail(node, here, attr_name, "unknown field");
            if (f->is_reference) {
                // The component's address is stored, so the component must stay alive until
                // resolve_references. References from <set> land in this queue too, and so resolve
                // among this file's objects rather than the included file's.
                m_references.push_back({&c, f, attr.as_string(), here, node});
                continue;
            }
            std::string err;
            // Plain fields get an empty resolver, since they look up no object.
            if (!f->set(c, attr.as_string(), {}, err)) return fail(node, here, attr_name, err);
        }
        return true;
    }

    // For "hero/arm/hand" the first root named "hero" is asked for "arm/hand"; a second root of
    // that name is not tried. An empty path or "." gives the first root, or null when there is
    // none.
    object* find(std::string_view path) const {
        if (path.empty() || path == ".") return m_roots.empty() ? nullptr : m_roots.front();
        const auto slash = path.find('/');
        const std::string_view top = path.substr(0, slash);
        for (object* r : m_roots)
            if (r->name() == top)
                return slash == std::string_view::npos ? r : r->find(path.substr(slash + 1));
        return nullptr;
    }

    // "file:line: " of an element.
    std::string place(const pugi::xml_node& node) const { return place_of(m_source, m_text, node); }

    // Gives "file:line: where: what: reason", for example a layer error on object hero as "hero:
    // layer: expected a whole number from 0 to 31" after the place. Returns false so that callers
    // can return it directly.
    bool fail(const pugi::xml_node& node, std::string_view where, std::string_view what,
              std::string_view reason) {
        m_error = place(node) + std::string(where) + ": " + std::string(what) + ": " + std::string(reason);
        return false;
    }

    world& m_world;
    // Kept to work out the line number of a node when an error is reported.
    std::string_view m_text;
    std::string m_source;
    std::vector<std::string> m_chain;
    // The top objects in document order, those of top-level includes among them; paths start from
    // these.
    std::vector<object*> m_roots;
    std::vector<pending_reference> m_references;
    std::unordered_set<const object*> m_model_objects;  // made from a model's nodes
    std::string m_error;
};

}  // namespace

// On success `roots` holds the top objects and `error` is empty; on failure `roots` stays empty
// and `error` has the cause.
prefab_result build_prefab(world& w, std::string_view xml_text, std::string_view source_name,
                           object* parent) {
    prefab_result result;
    pugi::xml_document doc;
    if (!parse_xml(doc, xml_text, source_name, result.error)) return result;
    const auto top = doc.child("prefab");
    if (!top) {
        result.error = std::string(source_name) + ": the root element must be <prefab>";
        return result;
    }

    bool ok = true;
    // Declared outside the scope below, because its roots and error are read after the scope has
    // closed.
    builder b(w, xml_text, source_name);
    {
        // The scope covers building, references and clean-up, so a broken tree is inactive and
        // handed to destroy before the scope ends.
        world::construction_scope scope(w);
        // Top objects start at depth 1. References are not resolved if building failed.
        ok = b.build_top(top, parent, 1) && b.resolve_references();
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

// The asset path doubles as the source name, so it appears in error messages and heads the include
// chain: a file that includes this path again is reported as a cycle.
prefab_result instantiate_prefab(world& w, asset_db& assets, std::string_view asset_path, object* parent) {
    auto text = assets.read_text(asset_path);
    if (!text) {
        prefab_result r;
        r.error = std::string(asset_path) + ": no such asset";
        return r;
    }
    return build_prefab(w, *text, asset_path, parent);
}

}  // namespace engine
