#pragma once
// Graph updates name their area with the core's box.
#include "engine/core/bounds.h"
