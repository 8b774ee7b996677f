# The decisions both backends share: key map, pads' keys, full-screen keys, pause, pacing, the frame's fit.
add_executable(shared-tests
  platform/shared/KeyMapTest.cpp platform/shared/PadKeysTest.cpp platform/shared/WindowKeysTest.cpp
  platform/shared/WindowActivityTest.cpp platform/shared/FramePacerTest.cpp platform/shared/FrameFitTest.cpp)
target_include_directories(shared-tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(shared-tests PRIVATE teperino_shared teperino_warnings GTest::gtest_main)
gtest_discover_tests(shared-tests)
