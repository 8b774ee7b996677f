# The browser's build (tools/web, emscripten): the page's canvas in place of the SDL desktop, the game's own
# face, and the page's folder (dist/web). Tests and tools run natively, in the test tree; the browser's tree
# builds only the checks that run under node. Included by the top CMakeLists.txt, before the rooms.
set(TEPERINO_SYSTEM posix)  # emscripten's musl
set(TEPERINO_BACKEND web)
set(TEPERINO_FACE_LOOKUP Bundled)
# The page's build has no threads: every picture is decoded when it is asked for.
set(TEPERINO_CANVAS_THREADS OFF)
# In WebAssembly, memcpy without bulk memory hands every copy of 512 bytes or more to JavaScript, and a
# frame is hundreds of row copies: with it, each copy is one memory.copy instruction. SIMD blends the
# pictures' edges several pixels at a time (BlendSpan.h). Every browser that runs the page has both
# (Chromium 91, Firefox 89, Safari 16.4).
set(TEPERINO_CANVAS_TARGET_FLAGS -mbulk-memory -msimd128)
# A check run under node is one script with the wasm inside it: this emscripten would fetch a wasm file by
# its path, which node's fetch cannot.
set(TEPERINO_NODE_CHECK_LINK_OPTIONS -sENVIRONMENT=node -sSINGLE_FILE=1)

# The code is compiled for speed; linking for size takes 10 kB off the page's gzip download and, measured
# in both browsers, nothing off the play frame or the load to the title. The web bench links alike.
add_link_options($<$<CONFIG:Release>:-Oz>)
# Nothing of ours throws or asks a type at run time: without their tables the program is 2.6 kB smaller.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions> $<$<COMPILE_LANGUAGE:CXX>:-fno-rtti>)

include(cmake/BundledFace.cmake)
# The link packs the pictures and the face (platform/web lists them), so a changed one must link the
# program again, and so must a changed asyncify list.
function(teperino_program_for_home target)
  get_property(packed GLOBAL PROPERTY teperino_web_packed_files)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${packed} ${PROJECT_SOURCE_DIR}/platform/web/asyncify-only.txt)
endfunction()

# The game and its page; with the benchmarks on, also the page that times the play frame in the browser
# (tools/web-bench).
macro(teperino_home_parts)
  if(TEPERINO_BENCH)
    add_subdirectory(bench/web)
  endif()
  add_subdirectory(dist/web)
  if(BUILD_TESTING)
    add_subdirectory(tests)
  endif()
endmacro()
