# The real window on SDL2: events, keyboard, gamepads, presenting, waiting; and the single-copy lock.
find_package(SDL2 REQUIRED)
add_library(teperino_window STATIC Window.cpp WindowActivity.cpp KeyMap.cpp InstanceLock.cpp FramePacer.cpp
  Gamepads.cpp PadKeys.cpp)
target_include_directories(teperino_window PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(teperino_window PUBLIC teperino_canvas PRIVATE SDL2::SDL2 teperino_warnings)
