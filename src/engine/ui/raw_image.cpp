/*
 * Registers the component under the name "raw_image"; its behaviour is inline.
 */
#include "engine/ui/raw_image.h"

namespace engine {

static const register_component<raw_image> registration{"raw_image"};

}  // namespace engine
