# Assets are compiled into the program so that the desktop, the driver and the web page all find
# them without a path: td_embed_assets(target DIR file...) adds a generated source that registers
# each file under its path relative to DIR (for instance "config.json" or "fonts/x.otf"). NAME=FILE
# registers FILE (relative to DIR) under NAME instead, for a file one build carries in a cut of its own.
set(TD_EMBED_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake")

function(td_embed_assets target dir)
  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/embedded")
  set(sources "")
  set(index 0)
  set(registrations "")
  foreach(rel IN LISTS ARGN)
    set(src "${dir}/${rel}")
    if(rel MATCHES "^([^=]+)=(.+)$")
      set(rel "${CMAKE_MATCH_1}")
      set(src "${dir}/${CMAKE_MATCH_2}")
    endif()
    set(out "${out_dir}/asset_${index}.cpp")
    add_custom_command(OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -DIN=${src} -DOUT=${out} -DNAME=${rel} -DINDEX=${index} -P "${TD_EMBED_SCRIPT}"
      DEPENDS "${src}" "${TD_EMBED_SCRIPT}" VERBATIM)
    list(APPEND sources "${out}")
    string(APPEND registrations "void RegisterAsset${index}();\n")
    math(EXPR index "${index} + 1")
  endforeach()
  set(calls "")
  math(EXPR last "${index} - 1")
  if(index GREATER 0)
    foreach(i RANGE 0 ${last})
      string(APPEND calls "  RegisterAsset${i}();\n")
    endforeach()
  endif()
  file(WRITE "${out_dir}/assets_index.cpp.in"
    "// Generated: registers every embedded asset.\nnamespace td::embedded {\n${registrations}void RegisterAll() {\n${calls}}\n}\n")
  configure_file("${out_dir}/assets_index.cpp.in" "${out_dir}/assets_index.cpp" COPYONLY)
  target_sources(${target} PRIVATE ${sources} "${out_dir}/assets_index.cpp")
  # Each holds one large array named alike; batching them would gain nothing.
  set_source_files_properties(${sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
