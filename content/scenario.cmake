# The demo scenario's three data scripts, copied byte for byte (CR LF kept)
# into the scripts folder, where the game reads them when play first begins.
set(KV5_SCENARIO_SCRIPTS kv5floorster.txt kv5itemschars.txt kv5objsmisc.txt)
foreach(name ${KV5_SCENARIO_SCRIPTS})
  set(src "${CMAKE_CURRENT_SOURCE_DIR}/scenario/${name}")
  set(dst "${KV5_FILES_DIR}/Scripts/${name}")
  add_custom_command(OUTPUT "${dst}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${KV5_FILES_DIR}/Scripts"
    COMMAND ${CMAKE_COMMAND} -E copy "${src}" "${dst}"
    DEPENDS "${src}"
    COMMENT "Scenario data script ${name}")
  list(APPEND KV5_CONTENT_OUTPUTS "${dst}")
endforeach()
