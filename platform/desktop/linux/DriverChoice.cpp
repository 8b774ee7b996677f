/*
 * Turns display facts gathered beforehand into a comma-separated driver list, or an empty list
 * with a reason, without asking the environment or a display itself. A user's list is split,
 * filtered and joined again; without one, the compositor's state and the presence of an X display
 * decide.
 */
#include "platform/desktop/linux/DriverChoice.h"

#include <vector>

#include "platform/core/MessageText.h"

namespace platform {

namespace {

// Empty names are dropped, so "x11,,wayland" gives two names and "" gives none.
std::vector<std::string> SplitList(std::string_view list) {
  std::vector<std::string> names;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view name = list.substr(0, comma);
    if (!name.empty()) names.emplace_back(name);
    // After the last name, npos + 1 would wrap to 0 and remove nothing, so the loop has to end
    // here.
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return names;
}

std::string JoinList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ",") + name;
  return list;
}

}  // namespace

DriverChoice ChooseDrivers(std::string_view userDrivers, bool xDisplayNamed, Compositor compositor,
                           std::string_view waylandName) {
  const bool unusable = compositor == Compositor::NoSeat || compositor == Compositor::Silent;
  const std::string why =
      "WAYLAND_DISPLAY=" + OneLine(waylandName) +
      (compositor == Compositor::Silent ? ": the compositor does not answer" : ": the compositor offers no input seat");
  if (!userDrivers.empty()) {
    // The user's order stands; only a Wayland that would hang or crash SDL is taken out of it.
    std::vector<std::string> names = SplitList(userDrivers);
    // With NoSeat, "wayland,x11" becomes "x11", while "wayland" alone leaves nothing and the
    // reason is returned instead.
    if (unusable) std::erase(names, "wayland");
    if (names.empty()) return {"", why};
    return {JoinList(names), ""};
  }
  switch (compositor) {
    case Compositor::Live:
      return {xDisplayNamed ? "wayland,x11" : "wayland", ""};
    case Compositor::NoSeat:
    case Compositor::Silent:
      return xDisplayNamed ? DriverChoice{"x11", ""} : DriverChoice{"", why};
    case Compositor::Absent:
      // SDL's own reason for the absent compositor says more than ours could.
      return {xDisplayNamed ? "x11" : "wayland", ""};
    case Compositor::NotNamed:
      break;
  }
  return xDisplayNamed ? DriverChoice{"x11", ""} : DriverChoice{"", "no display"};
}

}  // namespace platform
