#include "platform/system/Warning.h"

#include <string>

#include "platform/core/MessageText.h"
#include "platform/system/ErrorOutput.h"
#include "platform/system/Program.h"

namespace platform {

void WarnLine(std::string_view line) {
  // Room for a message that quotes a value or two; the line itself comes from us.
  constexpr std::size_t kLineBytes = 1000;
  const std::string text = OneLine(ProgramShortName()) + ": " + OneLine(line, kLineBytes) + "\n";
  WriteToStderr(text);
}

}  // namespace platform
