# The libraries come from the system's packages, found by their CMake package files or pkg-config,
# so nothing here names a machine's paths. td_json and td_stb stand for the two header-only
# libraries so that the web build can swap in the same headers from a folder of their own.

find_package(PkgConfig REQUIRED)

if(TD_WEB)
  # The host's packages sit beside its C library in /usr/include, and emcc must never see that
  # folder (glibc's headers would shadow emscripten's). The toolchain looks only in emscripten's
  # sysroot; for these header-only libraries the host's packages are searched too, and only their
  # own headers are linked into a folder of the build.
  find_package(nlohmann_json 3 REQUIRED CMAKE_FIND_ROOT_PATH_BOTH)
else()
  find_package(nlohmann_json 3 REQUIRED)
endif()
pkg_check_modules(stb REQUIRED IMPORTED_TARGET stb)

# The game compiles the parts of stb it uses itself (each implementation in one file of ours), so
# only stb's headers are taken, not its -lstb, which would tie the program to a library it never calls.
set(TD_HEADER_FOLDER "${CMAKE_BINARY_DIR}/header-only")

# td_header_only(TARGET IMPORTED PATTERN...): TARGET gives IMPORTED's headers and compile definitions,
# nothing it links. Natively the headers are used where they are; on the web the entries of its
# include folders that match PATTERN (a folder such as nlohmann, or files such as stb*.h) are linked
# into TD_HEADER_FOLDER, and only that folder is on emcc's include path.
function(td_header_only target imported)
  add_library(${target} INTERFACE)
  get_target_property(dirs ${imported} INTERFACE_INCLUDE_DIRECTORIES)
  get_target_property(defines ${imported} INTERFACE_COMPILE_DEFINITIONS)
  if(defines)
    target_compile_definitions(${target} INTERFACE ${defines})
  endif()
  if(NOT TD_WEB)
    target_include_directories(${target} SYSTEM INTERFACE ${dirs})
    return()
  endif()
  set(linked "")
  foreach(dir IN LISTS dirs)
    foreach(pattern IN LISTS ARGN)
      file(GLOB entries LIST_DIRECTORIES true "${dir}/${pattern}")
      foreach(entry IN LISTS entries)
        get_filename_component(name "${entry}" NAME)
        if(NOT name IN_LIST linked)
          file(MAKE_DIRECTORY "${TD_HEADER_FOLDER}")
          file(REMOVE "${TD_HEADER_FOLDER}/${name}")
          file(CREATE_LINK "${entry}" "${TD_HEADER_FOLDER}/${name}" SYMBOLIC COPY_ON_ERROR)
          list(APPEND linked "${name}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(NOT linked)
    message(FATAL_ERROR "${imported} was found, but none of ${ARGN} is in its include folders (${dirs}).")
  endif()
  target_include_directories(${target} SYSTEM INTERFACE "${TD_HEADER_FOLDER}")
endfunction()

td_header_only(td_json nlohmann_json::nlohmann_json nlohmann)
if(TD_WEB)
  # In the page a throw aborts (nothing catches), so the library's exceptions, with the text it
  # builds for each, would only add to the download; it aborts at once instead. The game reads
  # JSON through calls that report a fault rather than throw.
  target_compile_definitions(td_json INTERFACE JSON_NOEXCEPTION)
endif()
td_header_only(td_stb PkgConfig::stb "stb*.h")

# Natively OpenAL Soft (the page plays its sounds through Web Audio from its own script).
# Where the module gives only variables, the same imported target is made from them,
# with the folder that holds al.h itself.
if(NOT TD_WEB)
  find_package(OpenAL REQUIRED)
  if(NOT TARGET OpenAL::OpenAL)
    add_library(OpenAL::OpenAL INTERFACE IMPORTED)
    set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_LIBRARIES "${OPENAL_LIBRARY}"
      INTERFACE_INCLUDE_DIRECTORIES "${OPENAL_INCLUDE_DIR}/AL")
  endif()
endif()

if(TD_WEB)
  # clang 14 crashes splitting some of the game's coroutines at -O2 and -O3 (GameManager's
  # StrikeRoutine); -Oz builds them, and a small download suits a phone anyway. Link-time
  # optimisation then sees the whole game at once: it drops what nothing calls and folds what one
  # caller uses into it (a sixth off the wasm). CMake passes these to the link as well.
  # _LIBCPP_NO_RTTI leaves out only the standard library's own uses of type information, which
  # nothing of ours calls (std::function's target(), a shared_ptr's deleter): each std::function
  # would otherwise keep the type and the long name of the callable it holds. dynamic_cast keeps
  # working, and every file of the build, GoogleTest's too, sees the same std::function.
  set(CMAKE_CXX_FLAGS_RELEASE "-Oz -flto -DNDEBUG -D_LIBCPP_NO_RTTI")
  if(TD_BUILD_TESTS)
    # The wasm tests need GoogleTest built with emcc, from its sources: named by
    # -DTD_GTEST_SOURCE_DIR or $GTEST_SOURCE_DIR, else looked for where packages put them.
    set(TD_GTEST_SOURCE_DIR "$ENV{GTEST_SOURCE_DIR}" CACHE PATH "GoogleTest's source folder, for the web build's tests")
    if(NOT EXISTS "${TD_GTEST_SOURCE_DIR}/googletest/CMakeLists.txt")
      foreach(dir /usr/src/googletest /usr/local/src/googletest /usr/src/gtest)
        if(EXISTS "${dir}/googletest/CMakeLists.txt")
          set(TD_GTEST_SOURCE_DIR "${dir}" CACHE PATH "GoogleTest's source folder, for the web build's tests" FORCE)
          break()
        endif()
      endforeach()
    endif()
    if(NOT EXISTS "${TD_GTEST_SOURCE_DIR}/googletest/CMakeLists.txt")
      message(FATAL_ERROR "The web build's tests need GoogleTest's sources (Debian: apt-get install googletest). "
        "Name the folder that holds its CMakeLists.txt and googletest/ with -DTD_GTEST_SOURCE_DIR=... or "
        "GTEST_SOURCE_DIR, or configure with -DTD_BUILD_TESTS=OFF.")
    endif()
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory("${TD_GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
    # Its printers ask a std::any for its type, which the standard library offers only with its
    # type information, left out here (above); the library and the tests must agree on it.
    target_compile_definitions(gtest PUBLIC GTEST_HAS_RTTI=0)
    # GoogleTest 1.11 and later name its targets GTest:: itself.
    if(NOT TARGET GTest::gtest)
      add_library(GTest::gtest ALIAS gtest)
      add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
  endif()
else()
  find_package(glfw3 3.3 QUIET)
  if(TD_BUILD_TESTS)
    find_package(GTest REQUIRED)
  endif()
  if(TD_BUILD_BENCH)
    find_package(benchmark REQUIRED)
  endif()
endif()
