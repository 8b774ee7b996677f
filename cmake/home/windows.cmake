# Windows' build (tools/windows, MinGW-w64): the SDL desktop with its Windows piece, the game's own face, and
# one folder with the program and its pictures beside it, zipped and installed (dist/windows). Tests and
# tools run natively; only the Windows piece's tests are built here, to run under Wine. Included by the top
# CMakeLists.txt, before the rooms.
set(TEPERINO_SYSTEM windows)
set(TEPERINO_BACKEND desktop)
set(TEPERINO_DESKTOP_OS windows)
set(TEPERINO_FACE_LOOKUP Bundled)
set(TEPERINO_CANVAS_THREADS ON)
set(TEPERINO_CANVAS_TARGET_FLAGS)

# One folder: the program with its pictures beside it.
set(CMAKE_INSTALL_BINDIR . CACHE PATH "Where the program goes in its folder")
set(TEPERINO_INSTALL_DATADIR . CACHE STRING "Where the pictures go in the program's folder")

include(cmake/BundledFace.cmake)
# The manifest, icon and version, and teperino_windows_program(target), which applies them.
include(dist/windows/Program.cmake)
function(teperino_program_for_home target)
  teperino_windows_program(${target})
endfunction()

macro(teperino_home_parts)
  add_subdirectory(dist/windows)
  if(BUILD_TESTING)
    add_subdirectory(tests)
  endif()
endmacro()
