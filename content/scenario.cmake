# The demo scenario's three data scripts, copied with CR LF line ends into
# the scripts folder, where the game reads them when play first begins.
set(KV5_SCENARIO_SCRIPTS kv5floorster.txt kv5itemschars.txt kv5objsmisc.txt)
foreach(name ${KV5_SCENARIO_SCRIPTS})
  set(src "${CMAKE_CURRENT_SOURCE_DIR}/scenario/${name}")
  set(dst "${KV5_FILES_DIR}/Scripts/${name}")
  add_custom_command(OUTPUT "${dst}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${KV5_FILES_DIR}/Scripts"
    COMMAND ${CMAKE_COMMAND} -DSRC=${src} -DDST=${dst} -P "${CMAKE_CURRENT_SOURCE_DIR}/cmake/crlf.cmake"
    DEPENDS "${src}" "${CMAKE_CURRENT_SOURCE_DIR}/cmake/crlf.cmake"
    COMMENT "Scenario data script ${name}")
  list(APPEND KV5_CONTENT_OUTPUTS "${dst}")
endforeach()
