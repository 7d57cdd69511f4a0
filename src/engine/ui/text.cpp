/*
 * Registers the text label with the component registry during static initialisation.
 */
#include "engine/ui/text.h"

namespace engine {

static const register_component<text> registration{"text"};

}  // namespace engine
