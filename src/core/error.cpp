#include "core/error.h"

#include <utility>

namespace corvane {

Error::Error(int code, const std::string& what, std::string place)
    : std::runtime_error(what), code_(code), place_(std::move(place)) {}

std::string Error::Describe() const {
  if (place_.empty()) return what();
  return place_ + ": " + what();
}

}  // namespace corvane
