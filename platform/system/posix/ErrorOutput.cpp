/*
 * Sends the bytes to stderr unconverted, up to the first NUL.
 */
#include <cstdio>

#include "platform/system/ErrorOutput.h"

namespace platform {

void WriteToStderr(const std::string& utf8) {
  std::fputs(utf8.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace platform
