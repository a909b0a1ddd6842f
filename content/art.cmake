# The placeholder pictures: every picture the built parts of the game load.
set(KV5_ART_STAMP "${KV5_FILES_DIR}/Graphics Core/G250.png")
add_custom_command(
  OUTPUT "${KV5_ART_STAMP}"
  COMMAND kv5_art "${KV5_FILES_DIR}"
  DEPENDS kv5_art
  COMMENT "Drawing the placeholder pictures"
  VERBATIM)
list(APPEND KV5_CONTENT_OUTPUTS "${KV5_ART_STAMP}")
