# The sound tool encodes Ogg Vorbis itself.
target_link_libraries(kv5_sounds PRIVATE PkgConfig::VORBIS)
