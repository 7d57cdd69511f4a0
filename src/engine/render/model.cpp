/*
 * Turns the bytes of a glTF binary file into an engine model, keeps the outcomes by asset key, and
 * builds object trees from finished models. parse_glb checks the chunk lengths, lets tinygltf
 * parse the bytes and hands the result to glb_reader, which converts nodes, then skins, then
 * meshes, mirroring placements, binds and vertices on the way. Content it refuses is thrown as
 * damaged and ends up as the error text of the result. model_library::get calls parse_glb and
 * stores failures as well as models; find_mesh goes through get. build_model uses a model's
 * indices without checking them, because glb_reader has already done so.
 */
#include "engine/render/model.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/assets/asset_db.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

namespace engine {
namespace {

// A number as its shortest text ("7", "1.5e+37", "nan").
std::string shortest_text(double v) {
    // The longest shortest-form double, such as -1.7976931348623157e+308, takes 24 characters, so
    // 32 are enough. to_chars writes no terminator, which is why the string ends at the returned
    // ptr.
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}

// glTF is right-handed, the engine left-handed: everything read crosses over here, mirrored
// across X. A mirrored triangle turns the other way round, so its winding is swapped too.
struct mirror_x {
    // Normals go through here as well as positions: a reflection keeps lengths and angles, so a
    // mirrored unit normal still stands on the mirrored surface.
    static glm::vec3 point(glm::vec3 v) { return {-v.x, v.y, v.z}; }
    // Mirroring across X keeps turns about X and reverses those about Y and Z, so a quarter turn
    // of +90 degrees about Y becomes -90 degrees about Y.
    static glm::quat rotation(glm::quat q) { return {q.w, q.x, -q.y, -q.z}; }
    static glm::mat4 matrix(const glm::mat4& m) {
        const glm::mat4 s = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));
        // s is its own inverse, so this expresses the same transform in mirrored coordinates. A
        // translation of (3, 0, 0) becomes (-3, 0, 0), while the X scale in m[0][0] is negated
        // twice and stays as it was.
        return s * m * s;
    }
    // Swaps the last two corners of each triangle: 0 1 2 becomes 0 2 1. One or two leftover
    // indices at the end would stay untouched, so read_primitive refuses such lists before calling
    // this.
    static void winding(std::vector<std::uint32_t>& triangles) {
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
            std::swap(triangles[i + 1], triangles[i + 2]);
    }
};

// Thrown by the readers below and caught in parse_glb, which puts the file's name in front of the
// reason. It does not derive from std::exception, so a handler for that type does not catch it.
struct damaged {
    std::string reason;
};

// Reads accessors after checking that every element lies inside its view and buffer.
class accessor_reader {
public:
    // Only a reference is kept, so the parsed glTF must outlive the reader.
    explicit accessor_reader(const tinygltf::Model& g) : m_g(g) {}

    // The accessor's elements as numbers, `components` per element (1 scalar, 3 vec3, 16 mat4...);
    // normalized integers are scaled to 0..1. Refuses any type but `type`.
    std::vector<double> read(int index, int type, const std::string& what) const {
        if (index < 0 || static_cast<std::size_t>(index) >= m_g.accessors.size())
            throw damaged{what + ": no accessor " + std::to_string(index)};
        const auto& a = m_g.accessors[static_cast<std::size_t>(index)];
        // A sparse accessor overrides some elements from a second table; reading the base data
        // alone would give wrong values without a sign of it, so it is refused.
        if (a.sparse.isSparse) throw damaged{what + ": sparse accessors are not read"};
        if (a.type != type)
            throw damaged{what + ": accessor " + std::to_string(index) + " has the wrong type"};
        const std::size_t components = static_cast<std::size_t>(tinygltf::GetNumComponentsInType(a.type));
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        if (size <= 0 || components == 0) throw damaged{what + ": unknown component type"};
        // glTF lets an accessor omit its view to mean zeros; here that is refused like an index
        // out of range.
        if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= m_g.bufferViews.size())
            throw damaged{what + ": accessor " + std::to_string(index) + " has no buffer view"};
        const auto& view = m_g.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= m_g.buffers.size())
            throw damaged{what + ": buffer view without a buffer"};
        const auto& data = m_g.buffers[static_cast<std::size_t>(view.buffer)].data;
        const std::size_t element = components * static_cast<std::size_t>(size);
        // A byteStride of 0 means tightly packed elements, so the step is the element's own size:
        // 12 bytes for a vec3 of floats.
        const std::size_t stride = view.byteStride ? view.byteStride : element;
        // In the check below the last element needs only its own bytes, not a full stride. Three
        // float vec3 at stride 16 need 16 * 2 + 12 = 44 bytes of the view, not 48. A count of 0
        // skips that term, since count - 1 would wrap around.
        constexpr std::size_t huge = std::numeric_limits<std::uint32_t>::max();
        // glTF strides are at most 252 bytes (tinygltf refuses wider ones); the bound keeps the sums
        // below from overflowing whatever reaches here.
        if (stride < element || stride > 255 || a.count > huge || a.byteOffset > huge ||
            view.byteOffset > huge || view.byteLength > huge ||
            view.byteOffset + view.byteLength > data.size() ||
            (a.count > 0 && a.byteOffset + stride * (a.count - 1) + element > view.byteLength))
            throw damaged{what + ": accessor " + std::to_string(index) + " reaches past its buffer"};

        std::vector<double> out;
        out.reserve(a.count * components);
        const unsigned char* base = data.data() + view.byteOffset + a.byteOffset;
        for (std::size_t i = 0; i < a.count; ++i)
            for (std::size_t c = 0; c < components; ++c)
                out.push_back(component(base + i * stride + c * static_cast<std::size_t>(size), a));
        return out;
    }

private:
    // Reads one number at p; the caller has already checked that its bytes lie inside the buffer.
    static double component(const unsigned char* p, const tinygltf::Accessor& a) {
        // The argument only picks the type to read, its value is overwritten. memcpy is used
        // because file data need not be aligned for that type.
        auto get = [p](auto v) {
            std::memcpy(&v, p, sizeof v);
            return v;
        };
        switch (a.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                const float f = get(float{});
                // Infinity and NaN stop here, so the values read() returns are finite and
                // positions and bounds need no check of their own.
                if (!std::isfinite(f)) throw damaged{"a number that is not finite"};
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                // Dividing by a double keeps the fraction: a normalized 128 gives about 0.502 and
                // 255 gives exactly 1. Without the flag 128 stays 128, as joint indices need.
                return get(std::uint8_t{}) / (a.normalized ? 255.0 : 1.0);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                return get(std::uint16_t{}) / (a.normalized ? 65535.0 : 1.0);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                // A double holds each 32-bit integer exactly, so large vertex indices survive the
                // trip through read().
                return get(std::uint32_t{});
            default:
                // Signed bytes and shorts have a known size and pass the checks in read(); they
                // are refused here, at the first element.
                throw damaged{"a component type that is not read"};
        }
    }

    const tinygltf::Model& m_g;
};

// Element i of a flat list of triples: element 2 is made of values 6, 7 and 8. The caller keeps i
// below v.size() / 3.
glm::vec3 vec3_at(const std::vector<double>& v, std::size_t i) {
    return {static_cast<float>(v[i * 3]), static_cast<float>(v[i * 3 + 1]), static_cast<float>(v[i * 3 + 2])};
}

// Values as floats; one that no float holds (1e39 would become inf) is damage.
std::vector<float> narrowed(const std::vector<double>& values, const std::string& damage) {
    std::vector<float> out;
    out.reserve(values.size());
    for (double v : values) {
        // The comparison is negated so that NaN, which compares false with everything, is refused
        // along with values that are too large.
        if (!(std::abs(v) <= std::numeric_limits<float>::max())) throw damaged{damage};
        out.push_back(static_cast<float>(v));
    }
    return out;
}

bool finite_placement(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(position[i]) || !std::isfinite(scale[i])) return false;
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(rotation[i])) return false;
    return true;
}

// The GLB header and chunk lengths against the bytes at hand; the glTF library trusts them and
// would read past the end. Empty when they fit, the reason otherwise.
std::string chunk_lengths_problem(std::string_view bytes) {
    constexpr std::size_t header = 12, chunk_header = 8;
    if (bytes.size() < header) return {};  // too short for any header: the library says so
    // The bytes are copied out because a string_view promises no alignment. Callers make sure that
    // at + 4 lies inside the bytes.
    auto u32 = [&](std::size_t at) {
        std::uint32_t v;
        std::memcpy(&v, bytes.data() + at, sizeof v);
        return static_cast<std::size_t>(v);
    };
    // The total length is the third 32-bit word of the header. It counts the header itself, and
    // bytes beyond it are not walked.
    const std::size_t total = u32(8);
    if (total > bytes.size())
        return "the header declares " + std::to_string(total) + " bytes, the file holds " +
               std::to_string(bytes.size());
    // With a total of 40, a first chunk of length 20 is compared with 40 - 12 - 8 = 20 and fits,
    // which moves at to 40 and ends the walk. Because each length is checked before it is added,
    // at never passes total and the unsigned subtractions cannot wrap.
    for (std::size_t at = header, chunk = 0; at < total; ++chunk) {
        if (total - at < chunk_header) return "chunk " + std::to_string(chunk) + " is cut inside its header";
        const std::size_t length = u32(at);
        if (length > total - at - chunk_header)
            return "chunk " + std::to_string(chunk) + " declares " + std::to_string(length) + " bytes, " +
                   std::to_string(total - at - chunk_header) + " are left";
        at += chunk_header + length;
    }
    return {};
}

// Converts one parsed glTF into a model. m_order and m_binds are filled by the early steps of
// read() and used by the later ones, so they carry the results that the model itself does not
// hold.
class glb_reader {
public:
    glb_reader(const tinygltf::Model& g, std::string_view source) : m_g(g), m_read(g), m_source(source) {}

    std::shared_ptr<const model> read() {
        auto out = std::make_shared<model>();
        out->name = m_source;
        // The order matters: skins look up their joints in the m_order that read_nodes fills, and
        // meshes need both the built nodes, to learn which skin draws them, and the binds that
        // read_skins collects.
        read_nodes(*out);
        read_skins(*out);
        read_meshes(*out);
        return out;
    }

private:
    // Nodes in tree order from the scene's top nodes, so a parent always comes before its children.
    void read_nodes(model& out) {
        const std::size_t count = m_g.nodes.size();
        std::vector<int> parent(count, -1);
        for (std::size_t i = 0; i < count; ++i)
            for (int c : m_g.nodes[i].children) {
                if (c < 0 || static_cast<std::size_t>(c) >= count)
                    throw damaged{"node " + std::to_string(i) + " has a child out of range"};
                // The same child listed twice by one node is caught here too, since its parent is
                // already set. Longer cycles pass this test and are caught by the walk below if it
                // reaches them.
                if (parent[static_cast<std::size_t>(c)] >= 0 || static_cast<std::size_t>(c) == i)
                    throw damaged{"node " + std::to_string(c) + " has two parents"};
                parent[static_cast<std::size_t>(c)] = static_cast<int>(i);
            }
        std::vector<int> tops;
        if (!m_g.scenes.empty()) {
            // A file that names no default scene gets its first one.
            const int scene = m_g.defaultScene >= 0 ? m_g.defaultScene : 0;
            if (static_cast<std::size_t>(scene) >= m_g.scenes.size())
                throw damaged{"no scene " + std::to_string(scene)};
            tops = m_g.scenes[static_cast<std::size_t>(scene)].nodes;
        } else {
            for (std::size_t i = 0; i < count; ++i)
                if (parent[i] < 0) tops.push_back(static_cast<int>(i));
        }
        // Nodes the walk does not reach keep -1; they are left out of the model, and built_node
        // refuses a skin that names one.
        m_order.assign(count, -1);
        std::vector<std::pair<int, int>> pending;  // node, index of its parent in out.nodes
        // The last entry is taken first, so tops and children are pushed in reverse to keep the
        // file's order. If top node 0 has children 1 and 2, and 1 has child 3, the nodes come out
        // as 0, 1, 3, 2.
        for (auto it = tops.rbegin(); it != tops.rend(); ++it) pending.emplace_back(*it, -1);
        while (!pending.empty()) {
            // The pair is copied, not referenced, because pop_back destroys the entry.
            const auto [n, p] = pending.back();
            pending.pop_back();
            if (n < 0 || static_cast<std::size_t>(n) >= count) throw damaged{"scene node out of range"};
            // A top node with a parent, or a cycle, reaches a node twice.
            if (m_order[static_cast<std::size_t>(n)] >= 0)
                throw damaged{"node " + std::to_string(n) + " is reached twice"};
            // The size before push_back is the index this node is about to get; the children
            // pushed below take it as their parent.
            m_order[static_cast<std::size_t>(n)] = static_cast<int>(out.nodes.size());
            out.nodes.push_back(read_node(static_cast<std::size_t>(n), p));
            const auto& children = m_g.nodes[static_cast<std::size_t>(n)].children;
            for (auto c = children.rbegin(); c != children.rend(); ++c)
                pending.emplace_back(*c, m_order[static_cast<std::size_t>(n)]);
        }
    }

    model_node read_node(std::size_t i, int parent) const {
        const auto& n = m_g.nodes[i];
        model_node out;
        out.name = n.name.empty() ? "node_" + std::to_string(i) : n.name;
        out.parent = parent;
        glm::vec3 position(0.0f), scale(1.0f);
        glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
        const std::string not_finite = "node " + out.name + ": a number that is not finite as a float";
        // All four lists are narrowed before a form is chosen, so a number too large for a float
        // is damage even in a part that is then not used.
        const std::vector<float> matrix = narrowed(n.matrix, not_finite);
        const std::vector<float> translation = narrowed(n.translation, not_finite);
        const std::vector<float> turn = narrowed(n.rotation, not_finite);
        const std::vector<float> size = narrowed(n.scale, not_finite);
        if (matrix.size() == 16) {
            glm::mat4 m;
            // glTF stores matrices column by column, as glm does: values 12 to 14 land in m[3] and
            // are the translation.
            for (int k = 0; k < 16; ++k) m[k / 4][k % 4] = matrix[static_cast<std::size_t>(k)];
            glm::vec3 skew;
            glm::vec4 perspective;
            // Skew and perspective are split off and dropped, because a node holds only position,
            // rotation and scale.
            if (!glm::decompose(m, scale, rotation, position, skew, perspective))
                throw damaged{"node " + out.name + ": its matrix is no placement"};
        } else {
            // A part the file leaves out has an empty list and keeps its default: the origin, no
            // turn or a scale of 1.
            if (translation.size() == 3) position = glm::make_vec3(translation.data());
            if (size.size() == 3) scale = glm::make_vec3(size.data());
            // glTF orders a quaternion x, y, z, w, while the glm constructor takes w first.
            if (turn.size() == 4) rotation = glm::normalize(glm::quat(turn[3], turn[0], turn[1], turn[2]));
        }
        // Finite floats can still overflow on the way (a matrix's scale, a rotation's length).
        if (!finite_placement(position, rotation, scale)) throw damaged{not_finite};
        out.position = mirror_x::point(position);
        out.rotation = mirror_x::rotation(rotation);
        // Scale is not mirrored: negating X before and after a scale along the axes cancels out.
        out.scale = scale;
        if (n.mesh >= 0 && static_cast<std::size_t>(n.mesh) >= m_g.meshes.size())
            throw damaged{"node " + out.name + ": no mesh " + std::to_string(n.mesh)};
        if (n.skin >= 0 && static_cast<std::size_t>(n.skin) >= m_g.skins.size())
            throw damaged{"node " + out.name + ": no skin " + std::to_string(n.skin)};
        out.mesh = n.mesh;
        // A skin without a mesh has nothing to deform and is dropped, so a node with a skin has a
        // mesh as well.
        out.skin = n.mesh >= 0 ? n.skin : -1;
        return out;
    }

    // Translates a glTF node index into an index in the model's nodes, which differ as soon as the
    // tree order is not the file's order. A node outside the scene has no object to act as a bone,
    // so it is refused.
    int built_node(int gltf_node, const std::string& what) const {
        if (gltf_node < 0 || static_cast<std::size_t>(gltf_node) >= m_order.size() ||
            m_order[static_cast<std::size_t>(gltf_node)] < 0)
            throw damaged{what + ": node " + std::to_string(gltf_node) + " is not in the scene"};
        return m_order[static_cast<std::size_t>(gltf_node)];
    }

    void read_skins(model& out) {
        for (std::size_t s = 0; s < m_g.skins.size(); ++s) {
            const auto& skin = m_g.skins[s];
            const std::string what = "skin " + std::to_string(s);
            model_skin made;
            for (int j : skin.joints) made.joints.push_back(built_node(j, what));
            if (made.joints.empty()) throw damaged{what + " has no joints"};
            made.root = skin.skeleton >= 0 ? built_node(skin.skeleton, what) : made.joints.front();
            // Without inverse bind matrices glTF means identity for each joint, so the list starts
            // that way and always has one matrix per joint.
            std::vector<glm::mat4> binds(made.joints.size(), glm::mat4(1.0f));
            if (skin.inverseBindMatrices >= 0) {
                const auto values = m_read.read(skin.inverseBindMatrices, TINYGLTF_TYPE_MAT4, what);
                // Surplus matrices are allowed and ignored; too few would make the loop below read
                // past the values.
                if (values.size() < binds.size() * 16)
                    throw damaged{what + ": fewer inverse binds than joints"};
                for (std::size_t j = 0; j < binds.size(); ++j) {
                    for (int k = 0; k < 16; ++k)
                        binds[j][k / 4][k % 4] =
                            static_cast<float>(values[j * 16 + static_cast<std::size_t>(k)]);
                    // Nodes and vertices are mirrored too, so the binds must be: in a product of
                    // mirrored matrices the inner pairs of mirrors cancel, and the skinned result
                    // is the plain one mirrored.
                    binds[j] = mirror_x::matrix(binds[j]);
                }
            }
            // Pushed together with the skin, so that m_binds and out.skins share their indices.
            m_binds.push_back(std::move(binds));
            out.skins.push_back(std::move(made));
        }
    }

    void read_meshes(model& out) {
        // A mesh drawn by a skinned node carries that skin's inverse binds.
        std::vector<int> skin_of(m_g.meshes.size(), -1);
        for (const auto& n : out.nodes) {
            if (n.mesh < 0 || n.skin < 0) continue;
            // Several nodes may draw one mesh with the same skin; a second skin is refused because
            // a mesh has room for only one set of binds.
            int& s = skin_of[static_cast<std::size_t>(n.mesh)];
            if (s >= 0 && s != n.skin)
                throw damaged{"mesh " + std::to_string(n.mesh) + " is drawn with two skins"};
            s = n.skin;
        }
        std::vector<std::string> names;
        for (std::size_t i = 0; i < m_g.meshes.size(); ++i) {
            const auto& g = m_g.meshes[i];
            std::string name = g.name;
            // Without a name, or with one already taken, the mesh is named by its position, so a
            // second "body" at index 3 becomes "mesh_3" and find_mesh can still tell the two
            // apart.
            if (name.empty() || std::find(names.begin(), names.end(), name) != names.end())
                name = "mesh_" + std::to_string(i);
            names.push_back(name);
            auto m = std::make_shared<mesh>();
            m->name = m_source + ":" + name;
            // The binds go in before the primitives are read, because read_primitive asks this
            // mesh for its joint_count to decide whether joints are read and which are in range.
            if (skin_of[i] >= 0) m->inverse_binds = m_binds[static_cast<std::size_t>(skin_of[i])];
            // The box starts at the first vertex of the whole mesh, not at the origin: vertices at
            // x = 2 and x = 5 give 2 to 5, not 0 to 5. It then grows across all primitives.
            bool first = true;
            for (const auto& p : g.primitives) {
                m->primitives.push_back(read_primitive(p, *m, m->name));
                for (glm::vec3 v : m->primitives.back().positions) {
                    m->bounds_min = first ? v : glm::min(m->bounds_min, v);
                    m->bounds_max = first ? v : glm::max(m->bounds_max, v);
                    first = false;
                }
            }
            out.meshes.push_back(std::move(m));
        }
    }

    mesh_primitive read_primitive(const tinygltf::Primitive& p, const mesh& m,
                                  const std::string& what) const {
        // A mode of -1 is one that was not set, and glTF takes triangles as the default.
        if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES)
            throw damaged{what + ": only triangles are read"};
        const auto attribute = [&p](const char* name) {
            const auto it = p.attributes.find(name);
            return it == p.attributes.end() ? -1 : it->second;
        };
        mesh_primitive out;
        const int position = attribute("POSITION");
        if (position < 0) throw damaged{what + ": a primitive without positions"};
        const auto positions = m_read.read(position, TINYGLTF_TYPE_VEC3, what);
        const std::size_t count = positions.size() / 3;
        for (std::size_t i = 0; i < count; ++i)
            out.positions.push_back(mirror_x::point(vec3_at(positions, i)));
        // Reads an attribute that must match the positions one to one. With 4 positions, uvs must
        // give 4 * 2 = 8 values; this check is what lets the loops below index up to count.
        const auto per_vertex = [&](int index, int type, const char* name) {
            auto values = m_read.read(index, type, what);
            if (values.size() != count * static_cast<std::size_t>(tinygltf::GetNumComponentsInType(type)))
                throw damaged{what + ": " + name + " and positions differ in count"};
            return values;
        };
        if (const int normal = attribute("NORMAL"); normal >= 0) {
            const auto v = per_vertex(normal, TINYGLTF_TYPE_VEC3, "normals");
            for (std::size_t i = 0; i < count; ++i) out.normals.push_back(mirror_x::point(vec3_at(v, i)));
        }
        if (const int uv = attribute("TEXCOORD_0"); uv >= 0) {
            const auto v = per_vertex(uv, TINYGLTF_TYPE_VEC2, "uvs");
            for (std::size_t i = 0; i < count; ++i) out.uvs.emplace_back(v[i * 2], v[i * 2 + 1]);
        }
        if (const int uv = attribute("TEXCOORD_1"); uv >= 0) {
            const auto v = per_vertex(uv, TINYGLTF_TYPE_VEC2, "second uvs");
            for (std::size_t i = 0; i < count; ++i) out.uvs2.emplace_back(v[i * 2], v[i * 2 + 1]);
        }
        const int joints = attribute("JOINTS_0"), weights = attribute("WEIGHTS_0");
        if ((joints >= 0) != (weights >= 0))
            throw damaged{what + ": joints without weights or weights without joints"};
        // A mesh no skinned node draws is rigid: its joints, if any, move nothing.
        if (joints >= 0 && m.joint_count() > 0) {
            const auto j = per_vertex(joints, TINYGLTF_TYPE_VEC4, "joints");
            const auto w = per_vertex(weights, TINYGLTF_TYPE_VEC4, "weights");
            // Joints may come from a float accessor: anything but an index of the skin is damage.
            const auto is_joint = [&](double joint) {
                return joint >= 0.0 &&
                       joint < static_cast<double>(std::min<std::size_t>(m.joint_count(), 65536));
            };
            // The first pass only refuses bad joints that carry weight, so the second can treat
            // any remaining bad one as unweighted.
            for (std::size_t i = 0; i < count * 4; ++i)
                if (!is_joint(j[i]) && w[i] != 0.0)
                    throw damaged{what + ": a vertex names joint " + shortest_text(j[i]) + " of " +
                                  std::to_string(m.joint_count())};
            for (std::size_t i = 0; i < count; ++i) {
                glm::u16vec4 jv;
                for (int k = 0; k < 4; ++k) {
                    const double joint = j[i * 4 + static_cast<std::size_t>(k)];
                    // An unweighted slot may name any joint; it is pointed at joint 0 so nothing reads past.
                    jv[k] = is_joint(joint) ? static_cast<std::uint16_t>(joint) : 0;
                }
                out.joints.push_back(jv);
                out.weights.emplace_back(w[i * 4], w[i * 4 + 1], w[i * 4 + 2], w[i * 4 + 3]);
            }
        }
        if (p.indices >= 0) {
            for (double v : m_read.read(p.indices, TINYGLTF_TYPE_SCALAR, what)) {
                // With 4 positions the indices 0 to 3 are valid and 4 is damage.
                if (v >= static_cast<double>(count)) throw damaged{what + ": an index past the positions"};
                out.indices.push_back(static_cast<std::uint32_t>(v));
            }
        } else {
            // Without indices each three vertices in a row form a triangle; writing out 0, 1, 2
            // and so on gives both kinds of primitive the same form.
            for (std::size_t i = 0; i < count; ++i) out.indices.push_back(static_cast<std::uint32_t>(i));
        }
        if (out.indices.size() % 3 != 0) throw damaged{what + ": indices are no whole triangles"};
        mirror_x::winding(out.indices);
        return out;
    }

    const tinygltf::Model& m_g;
    // Reads from the same glTF as m_g.
    accessor_reader m_read;
    std::string m_source;
    std::vector<int> m_order;  // glTF node index -> index in the model's nodes; -1 when not in the scene
    std::vector<std::vector<glm::mat4>> m_binds;  // per skin
};

// Images are not read: materials come from material assets.
bool skip_image(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
                void*) {
    // Returning true reports the image as handled, so a file with embedded images still loads.
    return true;
}
// A model file is one file: nothing it names on the file system is read.
bool no_file(const std::string&, void*) { return false; }
std::string same_path(const std::string& path, void*) { return path; }
bool read_no_file(std::vector<unsigned char>*, std::string* err, const std::string&, void*) {
    // The message reaches the user through the err of parse_glb.
    if (err) *err = "a model file may not name other files";
    return false;
}
bool write_no_file(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

}  // namespace

model_load_result parse_glb(std::string_view bytes, std::string_view source_name) {
    model_load_result r;
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(skip_image, nullptr);
    loader.SetFsCallbacks({no_file, same_path, read_no_file, write_no_file, nullptr});
    tinygltf::Model g;
    std::string err, warn;
    bool ok = false;
    // A problem found here leaves ok false, so the library is not called and this reason is
    // reported.
    err = chunk_lengths_problem(bytes);
    if (err.empty()) {
        try {
            // The library takes an unsigned int length, so longer input is clamped rather than
            // wrapped. The declared total is itself a 32-bit number and still fits within the
            // clamped length.
            ok = loader.LoadBinaryFromMemory(&g, &err, &warn,
                                             reinterpret_cast<const unsigned char*>(bytes.data()),
                                             static_cast<unsigned int>(std::min<std::size_t>(
                                                 bytes.size(), std::numeric_limits<unsigned int>::max())));
        } catch (const std::exception& e) {
            err = e.what();
        }
    }
    if (!ok) {
        r.error =
            std::string(source_name) + ": not a glTF binary file: " + (err.empty() ? "unreadable" : err);
        return r;
    }
    try {
        // The model holds copies of what it needs, so it outlives g. If read() throws, loaded
        // stays null and only the error is set.
        r.loaded = glb_reader(g, source_name).read();
    } catch (const damaged& d) {
        r.error = std::string(source_name) + ": " + d.reason;
    }
    return r;
}

std::shared_ptr<const model> model_library::get(std::string_view path) {
    const std::string key = asset_key(path);
    // A null entry counts as found, so a path that failed before returns null again without
    // another read or log line.
    for (const auto& [name, m] : m_loaded)
        if (name == key) return m;
    std::shared_ptr<const model> loaded;
    if (auto bytes = m_world.service<asset_db>().read_text(key)) {
        auto r = parse_glb(*bytes, key);
        if (r.ok())
            loaded = std::move(r.loaded);
        else
            log::error("model " + r.error + " (damaged)");
    } else {
        log::error("model " + key + ": no such asset");
    }
    // Stored even when null, which is what makes a missing or damaged model be reported once and
    // not at each request.
    m_loaded.emplace_back(key, loaded);
    return loaded;
}

std::shared_ptr<const mesh> model_library::find_mesh(std::string_view name) {
    // Splits at the last colon, so "mesh/hero:body" asks get for "mesh/hero". A name without a
    // colon gives null without a log line.
    const auto colon = name.rfind(':');
    if (colon == std::string_view::npos) return nullptr;
    const auto m = get(name.substr(0, colon));
    if (!m) return nullptr;
    for (const auto& candidate : m->meshes)
        if (candidate->name == name) return candidate;
    return nullptr;
}

std::vector<object*> build_model(const model& m, object& parent) {
    std::vector<object*> made;
    made.reserve(m.nodes.size());
    for (const auto& n : m.nodes) {
        // made[n.parent] already exists because nodes come parents first; an order that broke this
        // would index past the end of made.
        object& o = (n.parent < 0 ? parent : *made[static_cast<std::size_t>(n.parent)]).create_child(n.name);
        o.set_layer(parent.layer());
        transform& t = o.get_transform();
        t.set_local_position(n.position);
        t.set_local_rotation(n.rotation);
        t.set_local_scale(n.scale);
        made.push_back(&o);
    }
    // Components are added in a second pass, when all objects exist: a skinned node may come
    // before the joints that move it.
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        const auto& n = m.nodes[i];
        if (n.mesh < 0) continue;
        const auto& shared = m.meshes[static_cast<std::size_t>(n.mesh)];
        // A slot per primitive, empty until a prefab names its materials.
        const std::vector<std::string> slots(shared->primitives.size());
        if (n.skin < 0) {
            auto& r = made[i]->add_component<mesh_renderer>();
            r.m_materials = slots;
            r.set_shared_mesh(shared);
            continue;
        }
        const model_skin& skin = m.skins[static_cast<std::size_t>(n.skin)];
        auto& r = made[i]->add_component<skinned_mesh_renderer>();
        r.m_materials = slots;
        std::vector<weak<object>> bones;
        // Bones keep the skin's joint order, because the vertices' joint indices and the mesh's
        // inverse binds count in that order.
        for (int j : skin.joints) bones.emplace_back(made[static_cast<std::size_t>(j)]);
        r.m_root_bone = made[static_cast<std::size_t>(skin.root)];
        r.set_shared_mesh(shared);
        r.set_bones(std::move(bones));
    }
    return made;
}

}  // namespace engine
