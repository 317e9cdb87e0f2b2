#include "sgml/required_elements.h"

#include <algorithm>
#include <array>

namespace corvane::sgml {
namespace {

struct Required {
  std::string_view parent;
  std::string_view child;
};

// From the content models of the ICH ICSR DTD version 2.1: children without "?" or "*".
// safetyreportid is left out: it is the case key and always stored.
constexpr std::array<Required, 10> kRequiredLeaves = {{
    {"ichicsrmessageheader", "messagetype"},
    {"ichicsrmessageheader", "messageformatversion"},
    {"ichicsrmessageheader", "messageformatrelease"},
    {"ichicsrmessageheader", "messagenumb"},
    {"ichicsrmessageheader", "messagesenderidentifier"},
    {"ichicsrmessageheader", "messagereceiveridentifier"},
    {"ichicsrmessageheader", "messagedateformat"},
    {"ichicsrmessageheader", "messagedate"},
    {"activesubstance", "activesubstancename"},
    {"drugrecurrence", "drugrecuraction"},
}};

// reaction and drug, required in patient, are first-level groups: a stored case has them when
// its message had any value in them.
constexpr std::array<Required, 4> kRequiredGroups = {{
    {"safetyreport", "primarysource"},
    {"safetyreport", "sender"},
    {"safetyreport", "receiver"},
    {"safetyreport", "patient"},
}};

template <size_t N>
bool Holds(const std::array<Required, N>& list, std::string_view parent, std::string_view child) {
  return std::any_of(list.begin(), list.end(), [&](const Required& required) {
    return required.parent == parent && required.child == child;
  });
}

}  // namespace

bool IsRequiredLeaf(std::string_view group, std::string_view leaf) {
  return Holds(kRequiredLeaves, group, leaf);
}

bool IsRequiredGroup(std::string_view parent, std::string_view group) {
  return Holds(kRequiredGroups, parent, group);
}

}  // namespace corvane::sgml
