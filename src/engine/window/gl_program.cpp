/*
 * Builds a GL program from two shader sources and caches its uniform locations by name. A failed
 * build() leaves the program id at 0 and the reason in `why`. It needs a current GL context.
 */
#include "engine/window/gl_program.h"

#include <vector>

namespace engine {

namespace {

GLuint compile(GLenum kind, std::string_view source, std::string& why) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.data();
    const GLint length = static_cast<GLint>(source.size());
    // The length is passed because a string_view need not end in a null character.
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint size = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &size);
    // The extra zeroed character keeps the text terminated even when the driver reports an empty
    // log.
    std::vector<char> log(static_cast<std::size_t>(size) + 1, '\0');
    glGetShaderInfoLog(shader, size, nullptr, log.data());
    why = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

bool gl_program::build(std::string_view vertex_source, std::string_view fragment_source, std::string& why) {
    // Also drops the cached uniform locations, which hold only for the program they were read
    // from.
    release();
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex_source, why);
    if (!vs) return false;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_source, why);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    m_id = glCreateProgram();
    glAttachShader(m_id, vs);
    glAttachShader(m_id, fs);
    glLinkProgram(m_id);
    // GL keeps an attached shader until its program is deleted, so the handles can go now.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_id, GL_LINK_STATUS, &ok);
    if (ok) return true;
    GLint size = 0;
    glGetProgramiv(m_id, GL_INFO_LOG_LENGTH, &size);
    std::vector<char> log(static_cast<std::size_t>(size) + 1, '\0');
    glGetProgramInfoLog(m_id, size, nullptr, log.data());
    why = std::string("link: ") + log.data();
    release();
    return false;
}

void gl_program::release() {
    if (m_id) glDeleteProgram(m_id);
    m_id = 0;
    m_uniforms.clear();
}

GLint gl_program::uniform(const char* name) {
    auto it = m_uniforms.find(name);
    // A location of -1 is cached too, so a missing uniform is looked up once.
    if (it == m_uniforms.end()) it = m_uniforms.emplace(name, glGetUniformLocation(m_id, name)).first;
    return it->second;
}

}  // namespace engine
