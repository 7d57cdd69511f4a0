#pragma once
// What the GPU holds for the world, uploaded once and keyed by asset name: meshes (a vertex
// array per primitive) and PNG textures. A texture that is missing, no PNG or too large is
// logged once and drawn as nothing. Everything goes in release(), before the context does.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/window/once_log.h"

namespace engine {

class world;
struct mesh;
struct rgba_image;

struct gpu_primitive {
    GLuint vertex_array = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei index_count = 0;
};

struct gpu_mesh {
    std::vector<gpu_primitive> primitives;
    std::uint64_t version = 0;  // of the mesh as uploaded
};

class gpu_cache {
public:
    explicit gpu_cache(world& w) : m_world(w) {}
    gpu_cache(const gpu_cache&) = delete;
    gpu_cache& operator=(const gpu_cache&) = delete;
    ~gpu_cache() { release(); }

    // The per-instance attributes every mesh's vertex array reads from this buffer.
    void set_instance_buffer(GLuint buffer) { m_instance_buffer = buffer; }
    const gpu_mesh& get(const mesh& m);
    // The texture of a PNG asset; 0 when it cannot be drawn (logged once).
    GLuint texture(const std::string& asset_path);
    // Uploads an image made at run time (text) into `texture` (made when 0; the caller owns and
    // deletes it); larger than the GL limit a side: cropped to it, logged once under `name`.
    void upload(GLuint& texture, const rgba_image& image, const std::string& name);
    void release();

    once_log& log() { return m_log; }

private:
    world& m_world;
    GLuint m_instance_buffer = 0;
    std::unordered_map<std::string, gpu_mesh> m_meshes;
    std::unordered_map<std::string, GLuint> m_textures;
    once_log m_log;
};

// Instance attributes, after the vertex's own: a model matrix, a colour, then "_bright" and the
// opacity the draw multiplies in.
constexpr int instance_floats = 16 + 4 + 2;

}  // namespace engine
