#include "engine/services/platform_services.h"

#include <algorithm>

namespace engine {

bool platform_services::is_installed(std::string_view package) const {
    return std::find(m_installed.begin(), m_installed.end(), package) != m_installed.end();
}

}  // namespace engine
