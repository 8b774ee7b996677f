# The real window on SDL2: events, keyboard, gamepads, presenting, waiting; and the single-copy lock.
find_package(SDL2 REQUIRED)
find_package(X11 REQUIRED)  # only to guard the connection SDL opens
add_library(teperino_window STATIC
  Window.cpp DisplayConnection.cpp WindowActivity.cpp KeyMap.cpp InstanceLock.cpp FramePacer.cpp
  Gamepads.cpp PadKeys.cpp FramePresenter.cpp DisplayScale.cpp)
target_include_directories(teperino_window PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(teperino_window PUBLIC teperino_canvas PRIVATE SDL2::SDL2 X11::X11 teperino_warnings)
