# One ctest entry for each suite of a GoogleTest program, not for each test: a sanitized or wasm
# test program costs a tenth of a second to start, several times what most of its tests take, so
# starting it once a suite rather than once a test saves most of the run. `ctest -R` matches suite
# names; one test alone runs as `PROGRAM --gtest_filter=Suite.Test`.
#
# The suites are listed when ctest reads the tests (ListTestSuites.cmake), again whenever the
# program is newer than the list, so building never has to run the program.
#   td_add_test_suites(TARGET [ENVIRONMENT VAR=VALUE...])
function(td_add_test_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ENVIRONMENT")
  get_property(emulator TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR)
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.txt")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(td_suites_program [==[$<TARGET_FILE:${target}>]==])
set(td_suites_emulator [==[${emulator}]==])
set(td_suites_list [==[${list_file}]==])
set(td_suites_environment [==[${arg_ENVIRONMENT}]==])
set(td_suites_directory [==[${CMAKE_CURRENT_BINARY_DIR}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/ListTestSuites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
