/*
 * Checks the choice of SDL video drivers from what the user asked for, whether an X display is
 * named, and what was found out about the Wayland compositor. A list from the user replaces the
 * automatic choice, in which a live Wayland comes before X11. A compositor without a seat or
 * without an answer takes wayland out of either list.
 */
#include "platform/desktop/linux/DriverChoice.h"

#include <gtest/gtest.h>

namespace {

using platform::ChooseDrivers;
using platform::Compositor;

// In each case exactly one of drivers and whyNot is empty: either there is something to try, or
// one line says why not.
struct DriverCase {
  const char* what;
  const char* user;
  bool xNamed;
  Compositor compositor;
  const char* drivers;
  const char* whyNot;
};

TEST(ChooseDrivers, UserFirstThenALiveWaylandThenX11) {
  // An absent compositor differs from a silent one when Wayland stands alone: absent keeps wayland
  // in the list so that SDL reports the error, silent gives an empty list and its own message.
  const DriverCase cases[] = {
      {"nothing named", "", false, Compositor::NotNamed, "", "no display"},
      {"X11 only", "", true, Compositor::NotNamed, "x11", ""},
      {"a GNOME session: both named, Wayland live", "", true, Compositor::Live, "wayland,x11", ""},
      {"Wayland alone, live", "", false, Compositor::Live, "wayland", ""},
      {"both named, compositor gone: X11", "", true, Compositor::Absent, "x11", ""},
      {"Wayland alone, gone: SDL says why", "", false, Compositor::Absent, "wayland", ""},
      {"both named, no seat: X11", "", true, Compositor::NoSeat, "x11", ""},
      {"Wayland alone, no seat", "", false, Compositor::NoSeat, "",
       "WAYLAND_DISPLAY=wayland-0: the compositor offers no input seat"},
      {"the user's x11 beats a live Wayland", "x11", true, Compositor::Live, "x11", ""},
      {"the user's order stands", "x11,wayland", true, Compositor::Live, "x11,wayland", ""},
      {"the user's wayland with X named too", "wayland", true, Compositor::Live, "wayland", ""},
      {"the user's own driver, whatever it is", "kmsdrm", false, Compositor::NotNamed, "kmsdrm", ""},
      {"the user's wayland without a seat: taken out", "wayland,x11", true, Compositor::NoSeat, "x11", ""},
      {"the user's wayland alone without a seat", "wayland", true, Compositor::NoSeat, "",
       "WAYLAND_DISPLAY=wayland-0: the compositor offers no input seat"},
      {"both named, a silent compositor: X11", "", true, Compositor::Silent, "x11", ""},
      {"Wayland alone and silent", "", false, Compositor::Silent, "",
       "WAYLAND_DISPLAY=wayland-0: the compositor does not answer"},
      {"the user's wayland on a silent compositor", "wayland", false, Compositor::Silent, "",
       "WAYLAND_DISPLAY=wayland-0: the compositor does not answer"},
      {"empty names in the user's list", ",x11,,", true, Compositor::NotNamed, "x11", ""},
  };
  for (const DriverCase& c : cases) {
    const auto choice = ChooseDrivers(c.user, c.xNamed, c.compositor, "wayland-0");
    EXPECT_EQ(choice.drivers, c.drivers) << c.what;
    EXPECT_EQ(choice.whyNot, c.whyNot) << c.what;
  }
}

}  // namespace
