#pragma once

#include <libxml/tree.h>

#include <string>

namespace corvane::r3 {

// The element of a written message that a kept item's location names ("investigationEvent",
// "patient", "reaction[2]", "drug[1]/activesubstance[1]", ...), or null when the case written
// has no such element.
xmlNode* AnchorOf(xmlNode* event, const std::string& location);

}  // namespace corvane::r3
