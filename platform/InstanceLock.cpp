/*
 * Binds a Unix stream socket to an abstract name built from a fixed prefix and the caller's name,
 * and keeps it open for the object's life, so that a second bind of the same name fails while the
 * first holder lives.
 */
#include "platform/InstanceLock.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace platform {

namespace {

constexpr std::string_view kPrefix = "teperino:";

}  // namespace

InstanceLock::InstanceLock(std::string_view name) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path[0] stays 0: the abstract namespace, where the name is the bytes that follow, no terminator.
  const std::size_t room = sizeof address.sun_path - 1;
  std::size_t length = std::min(kPrefix.size(), room);
  std::memcpy(address.sun_path + 1, kPrefix.data(), length);
  const std::size_t nameBytes = std::min(name.size(), room - length);
  std::memcpy(address.sun_path + 1 + length, name.data(), nameBytes);
  length += nameBytes;

  socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) {
    error_ = errno;
    return;
  }
  // The size counts the leading zero and the name but not the unused tail, because every counted
  // byte is part of an abstract name.
  const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
  if (::bind(socket_, reinterpret_cast<const sockaddr*>(&address), size) == 0) {
    outcome_ = Outcome::Held;
    return;
  }
  // Saved before close, which may overwrite errno.
  error_ = errno;
  outcome_ = error_ == EADDRINUSE ? Outcome::AnotherCopy : Outcome::Failed;
  ::close(socket_);
  socket_ = -1;
}

InstanceLock::~InstanceLock() {
  if (socket_ >= 0) ::close(socket_);
}

}  // namespace platform
