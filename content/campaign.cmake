# The demo scenario's campaign data file, built from its readable description.
set(KV5_CAMPAIGN_SOURCE "${CMAKE_CURRENT_SOURCE_DIR}/campaign/demo.txt")
set(KV5_CAMPAIGN_FILE "${KV5_FILES_DIR}/aKV5ScenData.dat")
add_custom_command(OUTPUT "${KV5_CAMPAIGN_FILE}"
  COMMAND $<TARGET_FILE:kv5_campaign> "${KV5_CAMPAIGN_SOURCE}" "${KV5_CAMPAIGN_FILE}"
  DEPENDS kv5_campaign "${KV5_CAMPAIGN_SOURCE}"
  COMMENT "Campaign data file aKV5ScenData.dat")
list(APPEND KV5_CONTENT_OUTPUTS "${KV5_CAMPAIGN_FILE}")
