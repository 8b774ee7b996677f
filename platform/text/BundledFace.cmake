# The face a home carries with it (the browser's page, the Windows folder): IPAGothic (fonts-ipafont-gothic),
# cut to the characters the game draws, under a name of its own; or, with TEPERINO_BUNDLED_WHOLE_FONT, the
# whole face under its own name. Sets TEPERINO_BUNDLED_FONT_FILE and TEPERINO_BUNDLED_FONT_NAME, and makes
# the target teperino_bundled_font that builds the file.
set(TEPERINO_WEB_FONT_SOURCE "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf" CACHE FILEPATH
  "The Japanese face the game's own font is cut from")
set(TEPERINO_BUNDLED_FONT_LICENCE /usr/share/doc/fonts-ipafont-gothic/copyright)
set(font_dir "${CMAKE_BINARY_DIR}/web-font")
if(TEPERINO_BUNDLED_WHOLE_FONT)
  set(TEPERINO_BUNDLED_FONT_FILE "${TEPERINO_WEB_FONT_SOURCE}")
  set(TEPERINO_BUNDLED_FONT_NAME "ipag.ttf")  # the original keeps its own name
  add_custom_target(teperino_bundled_font)
else()
  find_program(SYSTEM_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
  file(GLOB drawn_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/*.cpp)
  set(TEPERINO_BUNDLED_FONT_FILE "${font_dir}/teperino-gothic.ttf")
  set(TEPERINO_BUNDLED_FONT_NAME "teperino-gothic.ttf")
  add_custom_command(
    OUTPUT "${TEPERINO_BUNDLED_FONT_FILE}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${font_dir}"
    COMMAND ${SYSTEM_PYTHON3} ${PROJECT_SOURCE_DIR}/platform/web/cut-font.py --font "${TEPERINO_WEB_FONT_SOURCE}"
      --out "${TEPERINO_BUNDLED_FONT_FILE}" ${drawn_sources}
    DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/cut-font.py "${TEPERINO_WEB_FONT_SOURCE}" ${drawn_sources}
    COMMENT "Cutting the Japanese face to the game's characters"
    VERBATIM)
  add_custom_target(teperino_bundled_font DEPENDS "${TEPERINO_BUNDLED_FONT_FILE}")
endif()
