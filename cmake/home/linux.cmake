# Linux's build: the SDL desktop over glibc, the desktop's own fonts, and what a Linux desktop lists and
# starts the game by (dist/linux); debian/ packages it. The tests, the benches, the simulator and the fuzzer
# are built here, natively. Included by the top CMakeLists.txt, before the rooms.
set(TEPERINO_SYSTEM posix)
set(TEPERINO_BACKEND desktop)
set(TEPERINO_DESKTOP_OS linux)
set(TEPERINO_FACE_LOOKUP Fontconfig)
# The canvas reads the start's pictures ahead on threads of its own.
set(TEPERINO_CANVAS_THREADS ON)
set(TEPERINO_CANVAS_TARGET_FLAGS)

# The program is the game's alone.
function(teperino_program_for_home target)
endfunction()

# What the home builds beside the game, once the rooms are in.
macro(teperino_home_parts)
  add_subdirectory(sim)
  add_subdirectory(dist/linux)
  if(TEPERINO_FUZZ)
    add_subdirectory(fuzz)
  endif()
  if(TEPERINO_BENCH)
    add_subdirectory(bench)
  endif()
  include(CTest)
  if(BUILD_TESTING)
    add_subdirectory(tests)
  endif()
endmacro()
