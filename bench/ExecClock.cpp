// teperino-exec-clock PROGRAM [ARG...]: says on stderr when it hands over to the program, by the steady
// clock the start trace uses, then becomes it; tools/start-bench times each start from this line.
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: teperino-exec-clock PROGRAM [ARG...]\n");
    return 2;
  }
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::fprintf(stderr, "exec: steady %lld us\n",
               static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
  std::fflush(stderr);
  execvp(argv[1], argv + 1);
  std::perror("teperino-exec-clock");
  return 127;
}
