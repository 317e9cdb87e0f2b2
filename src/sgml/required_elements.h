#pragma once

#include <string_view>

namespace corvane::sgml {

// Elements that the ICH ICSR DTD requires inside their parent. The import stores no value for an
// element that a message sent empty, so the export writes such an element empty where the case
// has none: a message that was valid exports valid.

// A leaf that `group` must hold.
bool IsRequiredLeaf(std::string_view group, std::string_view leaf);

// A group element that `parent` must hold at least once.
bool IsRequiredGroup(std::string_view parent, std::string_view group);

}  // namespace corvane::sgml
