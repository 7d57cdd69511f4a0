#pragma once
// A linked GL program and its uniforms by name. Inside the window backend only.
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class gl_program {
public:
    gl_program() = default;
    gl_program(const gl_program&) = delete;
    gl_program& operator=(const gl_program&) = delete;
    ~gl_program() { release(); }

    // Compiles and links; false with the driver's log.
    bool build(std::string_view vertex_source, std::string_view fragment_source, std::string& why);
    void release();
    void use() const { glUseProgram(m_id); }
    // -1 for a uniform the program lacks (GL ignores writes to it).
    GLint uniform(const char* name);

private:
    GLuint m_id = 0;
    std::unordered_map<std::string, GLint> m_uniforms;
};

}  // namespace engine
