#pragma once
// The system clipboard's text. This platform keeps it in the world: what the game copies is what
// a paste would read.
#include <string>

namespace engine {

class clipboard {
public:
    const std::string& text() const { return m_text; }
    void set_text(std::string text) { m_text = std::move(text); }

private:
    std::string m_text;
};

}  // namespace engine
