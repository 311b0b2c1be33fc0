# Native builds take Debian's packages; the web build cannot see /usr/include (it would pull in
# glibc headers), so header-only libraries are linked into a folder of their own.
if(TD_WEB)
  # clang 14 crashes splitting some of the game's coroutines at -O2 and -O3 (GameManager's
  # StrikeRoutine); -Oz builds them, and a small download suits a phone anyway. Link-time
  # optimisation then sees the whole game at once: it drops what nothing calls and folds what one
  # caller uses into it (a sixth off the wasm). CMake passes these to the link as well.
  set(CMAKE_CXX_FLAGS_RELEASE "-Oz -flto -DNDEBUG")
  set(TD_WEB_INCLUDE "${CMAKE_BINARY_DIR}/web-include")
  file(MAKE_DIRECTORY "${TD_WEB_INCLUDE}")
  foreach(lib nlohmann stb)
    if(NOT EXISTS "${TD_WEB_INCLUDE}/${lib}")
      file(CREATE_LINK "/usr/include/${lib}" "${TD_WEB_INCLUDE}/${lib}" SYMBOLIC)
    endif()
  endforeach()
  add_library(td_json INTERFACE)
  target_include_directories(td_json SYSTEM INTERFACE "${TD_WEB_INCLUDE}")
  add_library(td_stb INTERFACE)
  target_include_directories(td_stb SYSTEM INTERFACE "${TD_WEB_INCLUDE}")
  if(TD_BUILD_TESTS)
    # Debian ships GoogleTest's sources; built here with emcc for the wasm test run.
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
    # GoogleTest 1.11 and later name its targets GTest:: itself.
    if(NOT TARGET GTest::gtest)
      add_library(GTest::gtest ALIAS gtest)
      add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
  endif()
else()
  find_package(nlohmann_json 3 REQUIRED)
  add_library(td_json INTERFACE)
  target_link_libraries(td_json INTERFACE nlohmann_json::nlohmann_json)
  add_library(td_stb INTERFACE)
  target_include_directories(td_stb SYSTEM INTERFACE /usr/include)
  find_package(glfw3 3.3 QUIET)
  if(TD_BUILD_TESTS)
    find_package(GTest REQUIRED)
  endif()
  if(TD_BUILD_BENCH)
    find_package(benchmark REQUIRED)
  endif()
endif()
