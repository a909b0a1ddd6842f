# The demo zones' own scripts and dialogues, copied with CR LF line ends into
# the scripts folder beside the scenario data scripts.
file(GLOB KV5_ZONE_SCRIPTS CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/zone_scripts/*.txt")
foreach(src ${KV5_ZONE_SCRIPTS})
  get_filename_component(name "${src}" NAME)
  set(dst "${KV5_FILES_DIR}/Scripts/${name}")
  add_custom_command(OUTPUT "${dst}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${KV5_FILES_DIR}/Scripts"
    COMMAND ${CMAKE_COMMAND} -DSRC=${src} -DDST=${dst} -P "${CMAKE_CURRENT_SOURCE_DIR}/cmake/crlf.cmake"
    DEPENDS "${src}" "${CMAKE_CURRENT_SOURCE_DIR}/cmake/crlf.cmake"
    COMMENT "Zone script ${name}")
  list(APPEND KV5_CONTENT_OUTPUTS "${dst}")
endforeach()
