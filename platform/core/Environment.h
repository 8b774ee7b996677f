#pragma once
// The environment's values, as the platform reads them.
#include <string>

namespace platform {

// The variable's value; empty when it is unset.
std::string EnvironmentValue(const char* name);

}  // namespace platform
