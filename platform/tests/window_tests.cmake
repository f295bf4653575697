# Tests of the window host (included from platform/CMakeLists.txt when SDL2
# is there): its parts without a display, and the whole host under Xvfb.
suite_test(NAME window_tests
  SOURCES tests/window_keys_test.cpp tests/window_view_test.cpp
  LIBRARIES platform_window)

add_executable(window_compare tests/window_compare.cpp)
target_link_libraries(window_compare PRIVATE PNG::PNG)

add_test(NAME window_xvfb
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/window_xvfb_test.sh $<TARGET_FILE:pcdemo> $<TARGET_FILE:window_compare>)
# 77: Xvfb is not installed.
set_tests_properties(window_xvfb PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
