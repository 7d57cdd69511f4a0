#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace engine {

static const register_component<image> registration{"image"};

void image::set_fill_amount(float amount) {
    if (std::isnan(amount)) return;
    change(m_fill_amount, std::clamp(amount, 0.0f, 1.0f));
}

}  // namespace engine
