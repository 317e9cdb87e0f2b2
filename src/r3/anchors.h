#pragma once

#include "r3/out_tree.h"

#include <string>

namespace corvane::r3 {

// The element of a written message that a kept item's location names ("investigationEvent",
// "patient", "reaction[2]", "drug[1]/activesubstance[1]", ...), or null when the case written
// has no such element.
OutNode* AnchorOf(OutNode* event, const std::string& location);

}  // namespace corvane::r3
