# The placeholder sounds: the effects loaded at start-up (0-18), the effects
# the game plays by number, the sounds of the item kinds, and every ambient
# sound.
set(KV5_SOUND_IDS
  0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18
  107 110 112 113 119 140 141 142 145 150 151 152 161 162 165 170 172 173 178
  192 193 197 233
  125 126 194 196 198 199 200 213 214 215 234 235 236
  205 207 208 209 210 211 212 216 217 218 219 220 221 222 223 224 230 231 232 247)
set(KV5_SOUNDS_DIR "${KV5_FILES_DIR}/Kestrival 5 Sounds")
set(KV5_SOUND_FILES)
foreach(id ${KV5_SOUND_IDS})
  list(APPEND KV5_SOUND_FILES "${KV5_SOUNDS_DIR}/SND${id}.ogg")
endforeach()
add_custom_command(OUTPUT ${KV5_SOUND_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${KV5_SOUNDS_DIR}"
  COMMAND kv5_sounds "${KV5_SOUNDS_DIR}" ${KV5_SOUND_IDS}
  DEPENDS kv5_sounds
  COMMENT "Making the placeholder sounds")
list(APPEND KV5_CONTENT_OUTPUTS ${KV5_SOUND_FILES})
