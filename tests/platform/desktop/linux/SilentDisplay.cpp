// A display that accepts connections and never answers, for the start-up test: listens on the X socket
// of the display number given, then waits until killed. Prints "listening" once it is.
// Usage: silent-display NUMBER
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: silent-display NUMBER\n");
    return 2;
  }
  const std::string path = "/tmp/.X11-unix/X" + std::string(argv[1]);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  ::unlink(path.c_str());
  if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0) {
    std::perror(path.c_str());
    return 1;
  }
  std::printf("listening\n");
  std::fflush(stdout);
  for (;;) ::pause();
}
