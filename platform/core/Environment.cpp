/*
 * Copies an environment value out; an unset variable and an empty one read the same.
 */
#include "platform/core/Environment.h"

#include <cstdlib>

namespace platform {

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace platform
