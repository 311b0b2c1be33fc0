# The web preset's toolchain: finds emscripten's own CMake toolchain file wherever emscripten is
# installed and hands over to it. A preset can only name a fixed path, and emscripten lives in
# different places: an emsdk checkout ($EMSDK), a folder named by $EMSCRIPTEN, or wherever the emcc
# on PATH comes from (Debian's is a link into /usr/share/emscripten, the last resort).
# -DEMSCRIPTEN_ROOT_PATH=... picks one by hand.

# td_emscripten_root_of(OUT dir...): the first of the folders that holds emscripten's toolchain file.
function(td_emscripten_root_of out)
  foreach(dir IN LISTS ARGN)
    if(dir AND EXISTS "${dir}/cmake/Modules/Platform/Emscripten.cmake")
      set(${out} "${dir}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

set(td_candidates "${EMSCRIPTEN_ROOT_PATH}")
if(DEFINED ENV{EMSDK})
  list(APPEND td_candidates "$ENV{EMSDK}/upstream/emscripten")
endif()
if(DEFINED ENV{EMSCRIPTEN})
  list(APPEND td_candidates "$ENV{EMSCRIPTEN}")
endif()
# emcc may be a script in emscripten's folder or a link to one (Debian links it to a wrapper that
# sits in that folder).
find_program(td_emcc_on_path NAMES emcc NO_CACHE)
if(td_emcc_on_path)
  file(REAL_PATH "${td_emcc_on_path}" td_emcc_real)
  get_filename_component(td_emcc_dir "${td_emcc_real}" DIRECTORY)
  list(APPEND td_candidates "${td_emcc_dir}")
endif()
list(APPEND td_candidates /usr/share/emscripten /usr/lib/emscripten)
td_emscripten_root_of(td_emscripten_root ${td_candidates})
if(NOT td_emscripten_root)
  message(FATAL_ERROR "Emscripten not found: install it (Debian: apt-get install emscripten), or set EMSDK to an "
    "emsdk checkout, EMSCRIPTEN to emscripten's folder, or put its emcc on PATH. Looked in: ${td_candidates}")
endif()

# Older toolchain files call the compilers by name; an emsdk that was not activated has none on PATH.
if(NOT CMAKE_C_COMPILER AND EXISTS "${td_emscripten_root}/emcc")
  set(CMAKE_C_COMPILER "${td_emscripten_root}/emcc" CACHE FILEPATH "Emscripten emcc")
  set(CMAKE_CXX_COMPILER "${td_emscripten_root}/em++" CACHE FILEPATH "Emscripten em++")
endif()
set(EMSCRIPTEN_ROOT_PATH "${td_emscripten_root}")
include("${td_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
