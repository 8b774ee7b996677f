#include "platform/desktop/linux/WindowFate.h"

#include <X11/X.h>

namespace platform {

namespace {

// GLX's own error numbers, from its first one, that mean the drawable behind our window is gone.
constexpr int kGlxBadDrawable = 2;
constexpr int kGlxBadCurrentWindow = 5;
constexpr int kGlxBadCurrentDrawable = 11;
constexpr int kGlxBadWindow = 12;

bool IsOurs(unsigned long resource, const WatchedWindow& window) {
  return window.id != 0 && resource == window.id;  // resource 0 is no window at all
}

bool IsGlxDrawableError(int errorCode, int requestCode, const WatchedWindow& window) {
  if (window.glxRequest == 0 || requestCode != window.glxRequest) return false;
  if (errorCode == BadWindow || errorCode == BadDrawable) return true;
  const int glxError = errorCode - window.glxFirstError;
  return window.glxFirstError != 0 && (glxError == kGlxBadDrawable || glxError == kGlxBadCurrentWindow ||
                                       glxError == kGlxBadCurrentDrawable || glxError == kGlxBadWindow);
}

}  // namespace

WindowFate FateOfXError(int errorCode, int requestCode, unsigned long resource, const WatchedWindow& window) {
  // Once it is gone, whatever SDL still does to it fails, and none of that is news.
  if (window.destroyed) return WindowFate::Ignore;
  if (!IsOurs(resource, window)) return WindowFate::NotOurs;
  if (errorCode == BadWindow || errorCode == BadDrawable) return WindowFate::Closed;
  if (IsGlxDrawableError(errorCode, requestCode, window)) return WindowFate::Closed;
  return WindowFate::NotOurs;
}

WindowFate FateOfXEvent(int type, unsigned long about, const WatchedWindow& window) {
  if (type == DestroyNotify && IsOurs(about, window)) return window.destroyed ? WindowFate::Ignore : WindowFate::Closed;
  return WindowFate::NotOurs;
}

}  // namespace platform
