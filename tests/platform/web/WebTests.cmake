# The browser piece's decisions, natively: key names and the pads' standard layout.
add_executable(web-rules-tests platform/web/DomKeysTest.cpp platform/web/StandardPadTest.cpp
  ${PROJECT_SOURCE_DIR}/platform/web/DomKeys.cpp ${PROJECT_SOURCE_DIR}/platform/web/StandardPad.cpp)
target_include_directories(web-rules-tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(web-rules-tests PRIVATE teperino_shared teperino_warnings GTest::gtest_main)
gtest_discover_tests(web-rules-tests)

# Each picture the page shows is compared with the native build's own offscreen frame (offscreen-frames,
# in tests/app/AppTests.cmake), its traces with the native game's.
# The browser build in Debian's Chromium and Firefox ESR, driven by puppeteer-core from
# tests/platform/web/node_modules (npm ci). Alone on the machine: its pacing checks need the CPU. The folder
# is the one tools/web makes, build-web/ beside this source, unless set (tools/run-tests names it); a tree
# without it leaves out the label web.
set(TEPERINO_WEB_SITE "${PROJECT_SOURCE_DIR}/build-web" CACHE PATH "The browser build's folder, for its tests")
set(TEPERINO_WEB_ZIP "${PROJECT_SOURCE_DIR}/build/teperino-web.zip" CACHE FILEPATH "The zip for game hosts, for its tests")
foreach(browser chromium firefox)
  add_test(NAME web-in-${browser}
    COMMAND node ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/browser-test.mjs ${browser} ${TEPERINO_WEB_SITE}
      $<TARGET_FILE:teperino-replay> ${CMAKE_BINARY_DIR}/offscreen-frames)
  set_tests_properties(web-in-${browser} PROPERTIES LABELS web RUN_SERIAL TRUE TIMEOUT 900
    FIXTURES_REQUIRED offscreen-frames)
endforeach()

# The touch controls played by fingers: Chromium's phone emulation with CDP touch events, Firefox's BiDi touch.
foreach(browser chromium firefox)
  add_test(NAME web-touch-in-${browser}
    COMMAND node ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/touch-test.mjs ${browser} ${TEPERINO_WEB_SITE}
      $<TARGET_FILE:teperino-replay>)
  set_tests_properties(web-touch-in-${browser} PROPERTIES LABELS web RUN_SERIAL TRUE TIMEOUT 600)
endforeach()

# WebKitGTK, Safari's engine, through Debian's WebKitWebDriver and MiniBrowser on an Xvfb display of its own:
# the scenarios of scenarios.mjs, the game's and the app's (the host's frame from the zip).
add_test(NAME web-in-webkit
  COMMAND node ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/webkit-test.mjs ${TEPERINO_WEB_SITE} ${TEPERINO_WEB_ZIP}
    $<TARGET_FILE:teperino-replay> ${CMAKE_BINARY_DIR}/offscreen-frames)
set_tests_properties(web-in-webkit PROPERTIES LABELS web RUN_SERIAL TRUE TIMEOUT 600
  FIXTURES_REQUIRED offscreen-frames)

# The pacing checks' own arithmetic, without a browser: what a stall cost the pacer and what is the page's.
add_test(NAME web-step-rates COMMAND node ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/step-rates-test.mjs)
set_tests_properties(web-step-rates PROPERTIES LABELS web)

# The page as an app: installable, offline under a path prefix, updated whole, from a file, in a host's
# frame (the zip tools/web --zip makes, TEPERINO_WEB_ZIP), the loading bar; and, without a browser, that its
# folder belongs together.
foreach(browser chromium firefox)
  add_test(NAME web-app-in-${browser}
    COMMAND node ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/app-test.mjs ${browser} ${TEPERINO_WEB_SITE} ${TEPERINO_WEB_ZIP}
      $<TARGET_FILE:teperino-replay> ${CMAKE_BINARY_DIR}/offscreen-frames)
  set_tests_properties(web-app-in-${browser} PROPERTIES LABELS web RUN_SERIAL TRUE TIMEOUT 600
    FIXTURES_REQUIRED offscreen-frames)
endforeach()
add_test(NAME web-site-check
  COMMAND node ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/site-check.mjs ${TEPERINO_WEB_SITE} ${TEPERINO_WEB_ZIP})
set_tests_properties(web-site-check PROPERTIES LABELS web)

# The page's program as linked (tools/web's tree, with its symbol map): every direct caller of a function
# that may wait, or of a wait (emscripten_sleep, the sources' EM_ASYNC_JS), is on the asyncify list, and the
# list names only functions the program has; on any emscripten, reading none of its own names.
set(TEPERINO_WEB_BUILD "${PROJECT_SOURCE_DIR}/build-wasm" CACHE PATH "The browser build's tree, for its tests")
add_test(NAME web-asyncify-list
  COMMAND node ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/asyncify-check.mjs ${TEPERINO_WEB_BUILD}/teperino.wasm
    ${TEPERINO_WEB_BUILD}/teperino.js.symbols ${PROJECT_SOURCE_DIR}/platform/web/asyncify-only.txt
    ${PROJECT_SOURCE_DIR}/platform/web)
set_tests_properties(web-asyncify-list PROPERTIES LABELS web)

# The canvas's blend as the page's program has it (WebAssembly SIMD), built in the same tree, under node.
add_test(NAME web-canvas-blend-span COMMAND node ${TEPERINO_WEB_BUILD}/canvas-blend-span-check.js)
set_tests_properties(web-canvas-blend-span PROPERTIES LABELS web)

# Everything the page fetches, gzip-compressed, within its budget.
add_test(NAME web-download-budget
  COMMAND node ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/download-size.mjs ${TEPERINO_WEB_SITE} 600000)
set_tests_properties(web-download-budget PROPERTIES LABELS web)
