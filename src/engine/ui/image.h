#pragma once
// A sprite drawn over its rect, tinted by a colour whose alpha is its opacity. A filled image
// shows only `fill_amount` (0 to 1) of the sprite, growing as its fill method says. A material
// (an asset path) changes how it is drawn: "ui_grey"'s shader draws it in grey.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/enum_values.h"
#include "engine/ui/widget.h"

namespace engine {

class material;

// none: the whole sprite; horizontal from the left, vertical from the bottom; radial: a
// clockwise sweep from the top over a quarter, half or whole turn.
enum class fill_method { none, horizontal, vertical, radial_90, radial_180, radial_360 };
constexpr enum_values<fill_method, 6> declared_values(fill_method) {
    return {"fill_method",
            {fill_method::none, fill_method::horizontal, fill_method::vertical, fill_method::radial_90,
             fill_method::radial_180, fill_method::radial_360}};
}

class image : public widget {
public:
    static void describe(fields<image>& f) {
        f("m_sprite", &image::sprite, &image::set_sprite);
        f("m_color", &image::color, &image::set_color);
        f("m_fill_method", &image::get_fill_method, &image::set_fill_method);
        f("m_fill_amount", &image::fill_amount, &image::set_fill_amount);
        f("m_material", &image::material, &image::set_material);
    }

    const std::string& sprite() const { return m_sprite; }
    void set_sprite(const std::string& name) { change(m_sprite, name); }
    glm::vec4 color() const { return m_color; }
    void set_color(glm::vec4 c) { change(m_color, c); }
    float alpha() const { return m_color.a; }
    void set_alpha(float a) { set_color({glm::vec3(m_color), a}); }
    fill_method get_fill_method() const { return m_fill_method; }
    void set_fill_method(fill_method m) { change(m_fill_method, m); }
    float fill_amount() const { return m_fill_amount; }
    // Clamped to [0, 1]; a value that is not a number is ignored.
    void set_fill_amount(float amount);
    // The material asset it is drawn with; empty: plain.
    const std::string& material() const { return m_material; }
    // Another path drops the image's own copy, so the new material is the one drawn.
    void set_material(const std::string& path);
    // The image's own copy of its material, made from the shared one at the first call (from a
    // default material when it names none) and drawn from then on: changing it changes no other
    // image.
    engine::material& own_material();
    // The own copy when one was made, else null.
    const engine::material* own_material_if_made() const { return m_own_material.get(); }

private:
    std::string m_sprite;
    glm::vec4 m_color{1.0f};
    fill_method m_fill_method = fill_method::none;
    float m_fill_amount = 1.0f;
    std::string m_material;
    std::shared_ptr<engine::material> m_own_material;
};

}  // namespace engine
