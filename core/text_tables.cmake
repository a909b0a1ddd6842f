# The thirteen text tables of content/text/ compiled into the game: each
# tableNN.txt becomes a byte array in generated/text_tables_data.cpp, parsed
# into rows by core/text_tables.cpp. Included by the build it adds the step;
# run as a script (cmake -P) it is the step.
if(CMAKE_SCRIPT_MODE_FILE)
  set(body "// Written by core/text_tables.cmake from content/text; do not edit.\n")
  string(APPEND body "#include <cstddef>\n\n")
  set(pointers "")
  set(sizes "")
  foreach(n 01 02 03 04 05 06 07 08 09 10 11 12 13)
    file(READ "${TEXT_DIR}/table${n}.txt" hex HEX)
    string(LENGTH "${hex}" hex_length)
    math(EXPR byte_count "${hex_length} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    # A zero byte after the data, which is not counted in the size.
    string(APPEND body "static const unsigned char table${n}[] = {\n  ${bytes}0x00};\n")
    string(APPEND pointers "table${n}, ")
    string(APPEND sizes "${byte_count}, ")
  endforeach()
  string(APPEND body "\nextern const unsigned char* const text_table_sources[13] = {${pointers}};\n")
  string(APPEND body "extern const size_t text_table_source_sizes[13] = {${sizes}};\n")
  file(WRITE "${OUT}.tmp" "${body}")
  file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUT}.tmp")
  return()
endif()

set(KV5_TEXT_DIR "${CMAKE_SOURCE_DIR}/content/text")
set(KV5_TEXT_OUT "${CMAKE_BINARY_DIR}/generated/text_tables_data.cpp")
set(KV5_TEXT_FILES)
foreach(n 01 02 03 04 05 06 07 08 09 10 11 12 13)
  list(APPEND KV5_TEXT_FILES "${KV5_TEXT_DIR}/table${n}.txt")
endforeach()
add_custom_command(
  OUTPUT "${KV5_TEXT_OUT}"
  COMMAND ${CMAKE_COMMAND} -DTEXT_DIR=${KV5_TEXT_DIR} -DOUT=${KV5_TEXT_OUT}
          -P "${CMAKE_SOURCE_DIR}/core/text_tables.cmake"
  DEPENDS ${KV5_TEXT_FILES} "${CMAKE_SOURCE_DIR}/core/text_tables.cmake"
  COMMENT "Compiling the text tables"
  VERBATIM)
target_sources(kv5game PRIVATE "${KV5_TEXT_OUT}")
