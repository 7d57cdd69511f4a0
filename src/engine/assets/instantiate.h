#pragma once
// Copies a live object tree: names, active flags, layers, tags, local transforms and every
// registered component with its editor fields. References inside the copied tree point at the
// copies; references outside it are kept. Runtime state that is no editor field is not copied.
#include <glm/glm.hpp>

namespace engine {

class object;

// The copy goes under `parent` (null: the top level) with the original's local transform; every
// awake runs after all fields are copied. Unregistered component types are logged and skipped.
object& instantiate(const object& original, object* parent = nullptr);

}  // namespace engine
