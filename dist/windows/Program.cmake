# What makes teperino.exe a Windows program: its manifest (UTF-8 as the narrow calls' code page, per-monitor
# dpi awareness), its icon and version, the windowed subsystem, one file that imports only Windows' own
# DLLs. Included by cmake/home/windows.cmake, before the program is made; teperino_windows_program(target)
# applies it.
# The icon Explorer, the title bar and the taskbar show, packed from the rendered sizes of the icon.
find_program(SYSTEM_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(icon_sizes 16 32 48 64 128 256)
set(icon_pngs)
foreach(size IN LISTS icon_sizes)
  list(APPEND icon_pngs ${PROJECT_SOURCE_DIR}/assets/icon/hicolor/${size}x${size}/apps/teperino.png)
endforeach()
set(TEPERINO_WINDOWS_ICON ${CMAKE_BINARY_DIR}/teperino.ico CACHE INTERNAL "The program's .ico")
add_custom_command(OUTPUT ${TEPERINO_WINDOWS_ICON}
  COMMAND ${SYSTEM_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/pack-ico.py ${TEPERINO_WINDOWS_ICON} ${icon_pngs}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/pack-ico.py ${icon_pngs}
  COMMENT "Packing the icon into teperino.ico"
  VERBATIM)
add_custom_target(teperino_windows_icon DEPENDS ${TEPERINO_WINDOWS_ICON})

set(TEPERINO_WINDOWS_RESOURCES ${CMAKE_BINARY_DIR}/teperino.rc CACHE INTERNAL "The program's resources")
set(TEPERINO_MANIFEST ${CMAKE_CURRENT_LIST_DIR}/teperino.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/teperino.rc.in ${TEPERINO_WINDOWS_RESOURCES} @ONLY)

# The program's own: the resources, the windowed subsystem (no console opens with it), and every library
# linked in, the C++ and thread runtimes too; stripped by the linker, and with no link time in it, so that
# the same sources make the same file.
function(teperino_windows_program target)
  enable_language(RC)
  target_sources(${target} PRIVATE ${TEPERINO_WINDOWS_RESOURCES})
  set_source_files_properties(${TEPERINO_WINDOWS_RESOURCES} PROPERTIES
    OBJECT_DEPENDS "${TEPERINO_WINDOWS_ICON};${TEPERINO_MANIFEST}")
  add_dependencies(${target} teperino_windows_icon)
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  target_link_options(${target} PRIVATE -static -s -Wl,--no-insert-timestamp)
endfunction()
