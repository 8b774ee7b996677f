# Cross-compiling for 64-bit Windows with Debian's MinGW-w64. The posix variant by name: the win32 one,
# which the alternatives may point at, has no std::thread in GCC 12. Try-run programs run under wine64.
# Usage: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_PREFIX_PATH=<tools/lib/cross-libs windows> ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TEPERINO_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${TEPERINO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TEPERINO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TEPERINO_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${TEPERINO_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${TEPERINO_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# Wine's 64-bit loader: /usr/lib/wine/wine64 on Debian 12 and 13, the multiarch folder's one loader on unstable.
find_program(TEPERINO_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(TEPERINO_WINE64 NAMES wine PATHS /usr/lib/x86_64-linux-gnu/wine NO_DEFAULT_PATH)
if(TEPERINO_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TEPERINO_WINE64})
endif()

# Headers and libraries from the MinGW tree and the prefixes given; programs from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TEPERINO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
