# The face a home carries with it (the browser's page, the Windows folder): IPAGothic (fonts-ipafont-gothic),
# cut by dist/font to the characters the game draws, under a name of its own; or, with
# TEPERINO_BUNDLED_WHOLE_FONT, the whole face under its own name. Included once, at the top, for the homes
# that carry it. Sets:
#   TEPERINO_BUNDLED_FACE          where the program looks for it, relative to its folder (its data's root)
#   TEPERINO_BUNDLED_FACE_DIR      that path's folder
#   TEPERINO_BUNDLED_FONT_FILE     the file built or taken
#   TEPERINO_BUNDLED_FONT_LICENCE  the face's licence
# and makes the target teperino_bundled_font that builds the file.
option(TEPERINO_BUNDLED_WHOLE_FONT "Carry the whole face unchanged instead of the cut" OFF)
set(TEPERINO_FONT_SOURCE "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf" CACHE FILEPATH
  "The Japanese face the game's own font is cut from")
set(TEPERINO_BUNDLED_FONT_LICENCE /usr/share/doc/fonts-ipafont-gothic/copyright)
set(TEPERINO_BUNDLED_FACE_DIR "フォント")
if(TEPERINO_BUNDLED_WHOLE_FONT)
  set(TEPERINO_BUNDLED_FONT_FILE "${TEPERINO_FONT_SOURCE}")
  set(TEPERINO_BUNDLED_FACE "${TEPERINO_BUNDLED_FACE_DIR}/ipag.ttf")  # the original keeps its own name
  add_custom_target(teperino_bundled_font)
else()
  find_program(SYSTEM_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
  # The screens' sources and the menus' texts; the screen reader's words are said, never drawn.
  file(GLOB drawn_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/*.cpp)
  list(FILTER drawn_sources EXCLUDE REGEX "/ScreenWords\\.cpp$")
  list(APPEND drawn_sources ${PROJECT_SOURCE_DIR}/app/MenuStyle.h)
  set(font_dir "${CMAKE_BINARY_DIR}/font-cut")
  set(TEPERINO_BUNDLED_FONT_FILE "${font_dir}/teperino-gothic.ttf")
  set(TEPERINO_BUNDLED_FACE "${TEPERINO_BUNDLED_FACE_DIR}/teperino-gothic.ttf")
  set(cut_font ${PROJECT_SOURCE_DIR}/dist/font/cut-font.py)
  add_custom_command(
    OUTPUT "${TEPERINO_BUNDLED_FONT_FILE}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${font_dir}"
    COMMAND ${SYSTEM_PYTHON3} ${cut_font} --font "${TEPERINO_FONT_SOURCE}" --out "${TEPERINO_BUNDLED_FONT_FILE}"
      ${drawn_sources}
    DEPENDS ${cut_font} "${TEPERINO_FONT_SOURCE}" ${drawn_sources}
    COMMENT "Cutting the Japanese face to the game's characters"
    VERBATIM)
  add_custom_target(teperino_bundled_font DEPENDS "${TEPERINO_BUNDLED_FONT_FILE}")
endif()
