#include "game/profile/gune.h"

namespace game {

// The worn-piece count and the rune row's values come with the rune rows.
bool gune::unlock() const { return m_lock; }
float gune::get_float(int) const { return 0.0f; }
void gune::action() {}

}  // namespace game
