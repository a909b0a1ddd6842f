# The programs' dialog resources, compiled in as texts: the platform's dialogs
# read them as the resource loader of the system would.
set(KV5_RESOURCE_HEADER "${CMAKE_BINARY_DIR}/generated/program_resources.h")
set(kv5_resource_body "// Made by the build from resources/*.dlg.\n#pragma once\n")
foreach(pair "kestrival5_resource_text:kestrival5.dlg" "kestrival5_dx_resource_text:kestrival5_dx.dlg")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 var)
  list(GET pair 1 file)
  set(path "${CMAKE_SOURCE_DIR}/resources/${file}")
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${path}")
  file(READ "${path}" text)
  string(APPEND kv5_resource_body "inline constexpr char ${var}[] = R\"kv5res(${text})kv5res\";\n")
endforeach()
file(CONFIGURE OUTPUT "${KV5_RESOURCE_HEADER}" CONTENT "${kv5_resource_body}" @ONLY)
