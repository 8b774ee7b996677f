/*
 * Each event writes one flag, so a window both minimised and out of focus needs Restored and
 * FocusGained, in either order, to run again.
 */
#include "platform/shared/WindowActivity.h"

namespace platform {

void WindowActivity::Note(WindowEvent event) {
  switch (event) {
    case WindowEvent::FocusLost:
      focusLost_ = true;
      break;
    case WindowEvent::FocusGained:
      focusLost_ = false;
      break;
    case WindowEvent::Minimised:
      minimised_ = true;
      break;
    case WindowEvent::Restored:
      minimised_ = false;
      break;
    case WindowEvent::Closed:
      closed_ = true;
      break;
  }
}

}  // namespace platform
