/*
 * Finds out, within a time limit, whether an X display or a Wayland compositor responds. The X
 * probe parses the display name, connects a raw socket, sends a connection set-up and waits for a
 * reply. The Wayland probe goes through libwayland and makes one or two round trips, while
 * listeners collect the seat and the first output's mode and scale in a Registry. Both wait in
 * WaitFor, whose short slices let a quit request end the wait early.
 */
#include "platform/desktop/linux/DisplayProbe.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/desktop/linux/QuitSignals.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Polls wake this often to look for a quit.
constexpr int kPollSliceMs = 100;
constexpr int kXTcpBasePort = 6000;

// Sole owner of a descriptor, closed on each way out of the probe; copies are barred because two
// owners would close the same number twice. A negative one, from a failed connect, is held but not
// closed.
class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int Fd() const { return fd_; }

 private:
  int fd_;
};

enum class Wait { Ready, TimedOut, Interrupted };

// Waits for the events on fd until the deadline, waking to look for a quit.
Wait WaitFor(int fd, short events, Clock::time_point deadline, short* got = nullptr) {
  for (;;) {
    if (QuitAsked()) return Wait::Interrupted;
    // Truncated to whole milliseconds, so less than one left already counts as timed out.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return Wait::TimedOut;
    pollfd entry{fd, events, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(std::min<long long>(left, kPollSliceMs)));
    if (ready > 0) {
      // poll reports POLLERR and POLLHUP unasked, so Ready can also mean a failed or closed
      // connection.
      if (got != nullptr) *got = entry.revents;
      return Wait::Ready;
    }
    // An empty slice or a signal goes round again to recheck the quit and the deadline; other poll
    // errors count as a time-out.
    if (ready < 0 && errno != EINTR) return Wait::TimedOut;
  }
}

// Where an X display name points: a local socket by number, a TCP port on a numeric address, or nowhere
// we look ("host:0" by name would need a resolver that can itself hang).
struct XAddress {
  bool local = false;
  // Set exactly when local is false; ProbeXDisplay dereferences it on that promise.
  std::optional<in_addr> tcp;
  int number = -1;
};

std::optional<XAddress> ParseXDisplay(const std::string& name) {
  const std::size_t colon = name.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::string host = name.substr(0, colon);
  std::size_t at = colon + 1;
  int number = 0;
  bool digits = false;
  // The bound keeps number from overflowing: "1000000" stops after six digits, and the seventh,
  // not being a dot, gets the name rejected below.
  while (at < name.size() && name[at] >= '0' && name[at] <= '9' && number < 100000) {
    number = number * 10 + (name[at++] - '0');
    digits = true;
  }
  if (!digits || (at < name.size() && name[at] != '.')) return std::nullopt;
  XAddress address;
  address.number = number;
  if (host.empty() || host == "unix") {
    address.local = true;
    return address;
  }
  in_addr ip{};
  if (inet_pton(AF_INET, host == "localhost" ? "127.0.0.1" : host.c_str(), &ip) != 1) return std::nullopt;
  address.tcp = ip;
  return address;
}

// A connected socket, first the abstract name that Xlib tries first, then the file.
int ConnectLocal(int number) {
  char path[sizeof(sockaddr_un::sun_path)];
  std::snprintf(path, sizeof path, "/tmp/.X11-unix/X%d", number);
  for (const bool abstract : {true, false}) {
    // Non-blocking, so that a server with a full backlog makes connect fail at once instead of
    // hanging; each of the two names gets a fresh socket.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract name starts with a zero byte, which the cleared address already holds, so the
    // path goes in one place later.
    const std::size_t offset = abstract ? 1 : 0;
    std::memcpy(address.sun_path + offset, path, std::min(std::strlen(path), sizeof path - 1 - offset));
    // Leaves out the terminating zero, because each byte counted is part of an abstract name. For
    // display 0 the path has 17 characters, so the length is offsetof + 18 for the abstract name
    // and offsetof + 17 for the file.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + std::strlen(path));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) return fd;
    ::close(fd);
  }
  return -1;
}

// Connecting, for TCP, may itself take the whole limit.
int ConnectTcp(in_addr ip, int number, Clock::time_point deadline, bool& interrupted) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(kXTcpBasePort + number));
  address.sin_addr = ip;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
  if (errno == EINPROGRESS) {
    // The connect carries on in the background; POLLOUT marks its end, good or bad, and SO_ERROR
    // tells which.
    const Wait waited = WaitFor(fd, POLLOUT, deadline);
    int error = 0;
    socklen_t size = sizeof error;
    if (waited == Wait::Ready && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) return fd;
    // Tells a quit apart from a refused or timed-out connect, since all of them return -1.
    interrupted = waited == Wait::Interrupted;
  }
  ::close(fd);
  return -1;
}

}  // namespace

XAnswer ProbeXDisplay(const std::string& name) {
  const auto address = ParseXDisplay(name);
  if (!address) return XAnswer::Answers;  // not ours to look at: SDL's own wait applies
  // One deadline covers both the TCP connect and the reply, so a slow connect leaves less time for
  // the answer.
  const auto deadline = Clock::now() + kProbeLimit;
  bool interrupted = false;
  const Socket socket(address->local ? ConnectLocal(address->number)
                                     : ConnectTcp(*address->tcp, address->number, deadline, interrupted));
  // Checked before the descriptor, which is negative after a quit too.
  if (interrupted) return XAnswer::Interrupted;
  if (socket.Fd() < 0) return XAnswer::Unreachable;  // SDL then says why in its own words
  // A connection set-up without credentials, little-endian, protocol 11.0: any reply is an answer.
  static constexpr unsigned char kSetup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // MSG_NOSIGNAL turns a connection the server has already closed into an error here rather than a
  // SIGPIPE that would end the process.
  if (::send(socket.Fd(), kSetup, sizeof kSetup, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof kSetup)) {
    return XAnswer::Unreachable;
  }
  // The reply is not read: a refusal for want of credentials shows a live server as well as an
  // acceptance does.
  switch (WaitFor(socket.Fd(), POLLIN, deadline)) {
    case Wait::Ready:
      return XAnswer::Answers;
    case Wait::Interrupted:
      return XAnswer::Interrupted;
    case Wait::TimedOut:
      break;
  }
  return XAnswer::Silent;
}

namespace {

// Written by the listeners through their data pointer, so it must stay in place while events are
// dispatched. The defaults stand where no output is bound; an output bound at version 1 sends no
// scale, which leaves 1.
struct Registry {
  bool seat = false;
  wl_output* output = nullptr;
  int scale = 1;
  int width = 0;
  int height = 0;
};

// libwayland aborts on an event whose listener entry is null, so events of no interest still get
// an empty handler.
void OnGeometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, const char*,
                const char*, std::int32_t) {}
void OnMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t) {
  // An output may list several modes; only the current one gives its size.
  if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
  auto& found = *static_cast<Registry*>(data);
  found.width = width;
  found.height = height;
}
void OnDone(void*, wl_output*) {}
void OnScale(void* data, wl_output*, std::int32_t factor) { static_cast<Registry*>(data)->scale = factor; }
void OnName(void*, wl_output*, const char*) {}
void OnDescription(void*, wl_output*, const char*) {}
constexpr wl_output_listener kOutputListener{OnGeometry, OnMode, OnDone, OnScale, OnName, OnDescription};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
  auto& found = *static_cast<Registry*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0) found.seat = true;
  // The first output announced is the one measured; later ones are passed over.
  if (std::strcmp(interface, wl_output_interface.name) == 0 && found.output == nullptr) {
    // Version 2 is the first that tells the output's scale.
    found.output = static_cast<wl_output*>(
        wl_registry_bind(registry, name, &wl_output_interface, std::min<std::uint32_t>(version, 2)));
    wl_output_add_listener(found.output, &kOutputListener, &found);
  }
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
constexpr wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemove};

void OnSynced(void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; }
constexpr wl_callback_listener kSyncListener{OnSynced};

// Silent stands for a quit as well as for a missed deadline.
enum class Trip { Done, Silent, Failed };

// wl_display_roundtrip, but ending at the deadline or a quit.
Trip RoundTrip(wl_display* display, Clock::time_point deadline) {
  bool synced = false;
  // The compositor handles requests in order, so once this callback fires, the events answering
  // earlier requests have been dispatched.
  wl_callback* callback = wl_display_sync(display);
  wl_callback_add_listener(callback, &kSyncListener, &synced);
  Trip trip = Trip::Done;
  while (!synced) {
    // Fails while events are still queued; they must be dispatched before a read can be prepared,
    // and one of them may set synced.
    if (wl_display_prepare_read(display) != 0) {
      if (wl_display_dispatch_pending(display) < 0) trip = Trip::Failed;
      if (trip != Trip::Done) break;
      continue;
    }
    // EAGAIN only means the socket's buffer is full, so the wait goes ahead.
    if (wl_display_flush(display) < 0 && errno != EAGAIN) {
      wl_display_cancel_read(display);
      trip = Trip::Failed;
      break;
    }
    const Wait waited = WaitFor(wl_display_get_fd(display), POLLIN, deadline);
    if (waited != Wait::Ready) {
      // A prepared read must end in either a read or a cancel, hence the cancel on each exit
      // before wl_display_read_events.
      wl_display_cancel_read(display);
      trip = Trip::Silent;
      break;
    }
    if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) {
      trip = Trip::Failed;
      break;
    }
  }
  // Also needed after a failed trip: the callback points at the local synced, which is about to
  // go.
  wl_callback_destroy(callback);
  return trip;
}

}  // namespace

CompositorFacts ProbeCompositor(const std::string& name) {
  CompositorFacts facts;
  // An empty name connects to nothing and returns the facts at their defaults.
  if (name.empty()) return facts;
  wl_display* display = wl_display_connect(name.c_str());
  if (display == nullptr) {
    facts.compositor = Compositor::Absent;
    return facts;
  }
  Registry found;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &found);
  const auto deadline = Clock::now() + kProbeLimit;
  // The first trip brings the globals, and OnGlobal binds the output during it.
  Trip trip = RoundTrip(display, deadline);
  // The output's own events follow its binding, a round trip later.
  if (trip == Trip::Done && found.output != nullptr) trip = RoundTrip(display, deadline);
  // The proxies go before the display they belong to, whatever the trip's result.
  if (found.output != nullptr) wl_output_destroy(found.output);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  switch (trip) {
    case Trip::Silent:
      facts.compositor = Compositor::Silent;
      return facts;
    case Trip::Failed:
      facts.compositor = Compositor::Absent;
      return facts;
    case Trip::Done:
      break;
  }
  // Reached only when the needed trips completed; without an output the scale is 1 and the size
  // 0x0.
  facts.compositor = found.seat ? Compositor::Live : Compositor::NoSeat;
  facts.outputScale = std::max(found.scale, 1);
  facts.outputWidth = found.width;
  facts.outputHeight = found.height;
  return facts;
}

}  // namespace platform
