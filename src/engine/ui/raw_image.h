#pragma once
// A picture drawn over its rect: a PNG asset, or a texture made at run time (which wins when
// set), showing the part of it inside the uv rect (x, y, width, height as fractions of the
// picture, from the lower-left corner), tinted by a colour whose alpha is its opacity.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/render/texture.h"
#include "engine/ui/widget.h"

namespace engine {

class raw_image : public widget {
public:
    static void describe(fields<raw_image>& f) {
        f("m_texture", &raw_image::texture_asset, &raw_image::set_texture_asset);
        f("m_uv_rect", &raw_image::uv_rect, &raw_image::set_uv_rect);
        f("m_color", &raw_image::color, &raw_image::set_color);
        f("m_material", &raw_image::material, &raw_image::set_material);
    }

    const std::string& texture_asset() const { return m_texture_asset; }
    void set_texture_asset(const std::string& path) { change(m_texture_asset, path); }
    const std::shared_ptr<engine::texture>& get_texture() const { return m_texture; }
    void set_texture(std::shared_ptr<engine::texture> t) { change(m_texture, t); }
    glm::vec4 uv_rect() const { return m_uv_rect; }
    void set_uv_rect(glm::vec4 uv) { change(m_uv_rect, uv); }
    glm::vec4 color() const { return m_color; }
    void set_color(glm::vec4 c) { change(m_color, c); }
    float alpha() const { return m_color.a; }
    void set_alpha(float a) { set_color({glm::vec3(m_color), a}); }
    // The material asset it is drawn with; empty: plain.
    const std::string& material() const { return m_material; }
    void set_material(const std::string& path) { change(m_material, path); }

private:
    std::string m_texture_asset;
    std::shared_ptr<engine::texture> m_texture;
    glm::vec4 m_uv_rect{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec4 m_color{1.0f};
    std::string m_material;
};

}  // namespace engine
