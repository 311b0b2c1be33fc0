# Read by ctest, as a script, for each program td_add_test_suites names: lists the program's suites
# when the list is missing or older than the program, then adds one test per suite.
# The list holds a line per suite: its name and how many tests it has.

# Exit status of a test program whose every test was skipped (tests/TestMain.cpp).
set(td_all_skipped 77)

if(NOT EXISTS "${td_suites_program}")
  # Not built: a test that fails, naming the missing program.
  add_test("not_built:${td_suites_program}" "${td_suites_program}")
  return()
endif()

if(NOT EXISTS "${td_suites_list}" OR "${td_suites_program}" IS_NEWER_THAN "${td_suites_list}")
  execute_process(COMMAND ${td_suites_emulator} "${td_suites_program}" --gtest_list_tests
    WORKING_DIRECTORY "${td_suites_directory}" OUTPUT_VARIABLE listed RESULT_VARIABLE status TIMEOUT 120)
  if(NOT status EQUAL 0)
    file(REMOVE "${td_suites_list}")
    # A test that shows why: the same listing again, with its output.
    add_test("cannot_list:${td_suites_program}" ${td_suites_emulator} "${td_suites_program}" --gtest_list_tests)
    return()
  endif()
  # "Suite." lines (a typed suite adds "  # TypeParam = ..."), each followed by "  Test" lines.
  string(REPLACE ";" "," listed "${listed}")
  string(REPLACE "\n" ";" lines "${listed}")
  set(entries "")
  set(suite "")
  set(count 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(next "${CMAKE_MATCH_1}")  # before another MATCHES below overwrites it
      if(suite AND NOT suite MATCHES "^DISABLED_")
        string(APPEND entries "${suite} ${count}\n")
      endif()
      set(suite "${next}")
      set(count 0)
    elseif(suite AND line MATCHES "^  [^ #]")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  if(suite AND NOT suite MATCHES "^DISABLED_")
    string(APPEND entries "${suite} ${count}\n")
  endif()
  file(WRITE "${td_suites_list}" "${entries}")
endif()

file(STRINGS "${td_suites_list}" entries)
foreach(entry IN LISTS entries)
  string(REGEX REPLACE " [0-9]+$" "" suite "${entry}")
  add_test("${suite}" ${td_suites_emulator} "${td_suites_program}" "--gtest_filter=${suite}.*")
  set_tests_properties("${suite}" PROPERTIES WORKING_DIRECTORY "${td_suites_directory}"
    SKIP_RETURN_CODE ${td_all_skipped})
  if(td_suites_environment)
    set_tests_properties("${suite}" PROPERTIES ENVIRONMENT "${td_suites_environment}")
  endif()
endforeach()
