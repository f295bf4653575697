# suite_program(NAME <program> LIBRARY <lib> MAIN <main.cpp>)
# A deliverable: the program's routines live in LIBRARY; MAIN hands its entry
# to the platform's runner.  The binary lands in <build>/bin.
function(suite_program)
  cmake_parse_arguments(P "" "NAME;LIBRARY;MAIN" "" ${ARGN})
  add_executable(${P_NAME} ${P_MAIN})
  target_link_libraries(${P_NAME} PRIVATE ${P_LIBRARY} platform_main)
  set_target_properties(${P_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()

# suite_test(NAME <test> SOURCES <files...> LIBRARIES <libs...>)
# A GoogleTest executable whose cases CTest runs one by one.
function(suite_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBRARIES} platform GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       PROPERTIES TIMEOUT 600)
endfunction()

