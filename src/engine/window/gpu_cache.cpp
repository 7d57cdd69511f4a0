/*
 * Uploads meshes and PNG textures on first use and hands back the stored GL objects afterwards. A
 * mesh is uploaded again when its version differs from the stored one; a texture is kept, even as
 * a failure, until release(). The instance buffer must be set before the first get(), because
 * every vertex array records it. All uploads need a current GL context.
 */
#include "engine/window/gpu_cache.h"

#include <algorithm>

#include "engine/assets/asset_db.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/png_image.h"

namespace engine {

namespace {

// 16 floats, so 64 bytes a vertex; the offsets in upload_primitive() and the locations in the
// vertex shader follow this order.
constexpr int vertex_floats = 3 + 3 + 2 + 4 + 4;  // position, normal, uv, joints, weights

void set_attribute(GLuint index, GLint size, GLsizei stride, std::size_t offset_floats) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset_floats * sizeof(float)));
}

// Interleaves the vertex streams into one buffer and records the whole layout in a vertex array,
// so drawing only has to bind that.
gpu_primitive upload_primitive(const mesh_primitive& p, GLuint instance_buffer) {
    std::vector<float> data;
    data.reserve(p.positions.size() * vertex_floats);
    for (std::size_t i = 0; i < p.positions.size(); ++i) {
        // A stream shorter than the positions is filled up: normals point up, the rest is zero.
        // Zero weights make the vertex shader use the instance's matrix instead of joints.
        const glm::vec3 n = i < p.normals.size() ? p.normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
        const glm::vec2 uv = i < p.uvs.size() ? p.uvs[i] : glm::vec2(0.0f);
        const glm::vec4 j = i < p.joints.size() ? glm::vec4(p.joints[i]) : glm::vec4(0.0f);
        const glm::vec4 w = i < p.weights.size() ? p.weights[i] : glm::vec4(0.0f);
        data.insert(data.end(), {p.positions[i].x, p.positions[i].y, p.positions[i].z, n.x, n.y, n.z, uv.x, uv.y,
                                 j.x, j.y, j.z, j.w, w.x, w.y, w.z, w.w});
    }
    gpu_primitive g;
    glGenVertexArrays(1, &g.vertex_array);
    glBindVertexArray(g.vertex_array);
    glGenBuffers(1, &g.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    const GLsizei stride = vertex_floats * sizeof(float);
    set_attribute(0, 3, stride, 0);
    set_attribute(1, 3, stride, 3);
    set_attribute(2, 2, stride, 6);
    set_attribute(3, 4, stride, 8);
    set_attribute(4, 4, stride, 12);
    glGenBuffers(1, &g.indices);
    // The vertex array remembers this binding, so it must be made while the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.indices.size() * sizeof(std::uint32_t)),
                 p.indices.data(), GL_STATIC_DRAW);
    g.index_count = static_cast<GLsizei>(p.indices.size());

    // Each attribute pointer captures the buffer bound at that moment: locations 0 to 4 read the
    // vertices, those set from here on read the instances.
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer);
    const GLsizei instance_stride = instance_floats * sizeof(float);
    // A mat4 takes four locations, one a column: column 2 is location 7 and starts at float 8.
    for (GLuint column = 0; column < 4; ++column) set_attribute(5 + column, 4, instance_stride, column * 4);
    set_attribute(9, 4, instance_stride, 16);
    set_attribute(10, 2, instance_stride, 20);
    // A divisor of 1 advances these once per instance instead of once per vertex.
    for (GLuint a = 5; a <= 10; ++a) glVertexAttribDivisor(a, 1);
    glBindVertexArray(0);
    return g;
}

void set_texture_parameters() {
    // GL's default minifying filter needs mipmaps, and none are uploaded; without this the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void release_primitives(gpu_mesh& g) {
    for (gpu_primitive& p : g.primitives) {
        glDeleteBuffers(1, &p.vertices);
        glDeleteBuffers(1, &p.indices);
        glDeleteVertexArrays(1, &p.vertex_array);
    }
    g.primitives.clear();
}

}  // namespace

// Keyed by name, then checked by version. A new entry is always uploaded, even for a mesh at
// version 0. Uploading again invalidates pointers to the mesh's earlier primitives.
const gpu_mesh& gpu_cache::get(const mesh& m) {
    auto it = m_meshes.find(m.name);
    if (it != m_meshes.end() && it->second.version == m.version) return it->second;
    if (it == m_meshes.end()) it = m_meshes.emplace(m.name, gpu_mesh{}).first;
    // A renderer's own mesh changed since it was uploaded: upload it again.
    gpu_mesh& g = it->second;
    release_primitives(g);
    for (const mesh_primitive& p : m.primitives) g.primitives.push_back(upload_primitive(p, m_instance_buffer));
    g.version = m.version;
    return g;
}

GLuint gpu_cache::texture(const std::string& asset_path) {
    if (auto it = m_textures.find(asset_path); it != m_textures.end()) return it->second;
    GLuint id = 0;
    const std::optional<asset> found = m_world.service<asset_db>().load(asset_path);
    rgba_image image;
    std::string why;
    if (!found) {
        m_log.warning("texture:" + asset_path, "texture " + asset_path + ": no such asset; not drawn");
    } else if (!decode_png(found->bytes, image, why)) {
        m_log.warning("texture:" + asset_path, "texture " + asset_path + ": " + why + "; not drawn");
    } else {
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        set_texture_parameters();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels.data());
    }
    // Failures are stored as 0, so a bad asset is not loaded and decoded again every frame.
    m_textures.emplace(asset_path, id);
    return id;
}

void gpu_cache::upload(GLuint& texture, const rgba_image& image, const std::string& name) {
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    // With a limit of 4096, a 5000x300 image is uploaded as 4096x300, losing its right side.
    const int w = std::min(image.width, limit), h = std::min(image.height, limit);
    if (w < image.width || h < image.height)
        m_log.warning("text:" + name, "text " + name + ": " + std::to_string(image.width) + "x" +
                                          std::to_string(image.height) + " cropped to the GL limit of " +
                                          std::to_string(limit));
    if (!texture) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    set_texture_parameters();
    // Rows in memory keep the full image width, so GL must step by that and not by the cropped
    // `w`.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, image.width);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // This is context-wide state; texture() relies on 0, which means rows as wide as the upload.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void gpu_cache::release() {
    for (auto& [name, g] : m_meshes) release_primitives(g);
    // With both maps emptied, a second release(), such as the destructor's, makes no GL calls.
    m_meshes.clear();
    for (auto& [name, id] : m_textures)
        if (id) glDeleteTextures(1, &id);
    m_textures.clear();
}

}  // namespace engine
