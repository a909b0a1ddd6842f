// Dialogue scripts on arbitrary bytes: tokenized as the zone's dialogue, its
// nodes parsed, then every node that may start a talk shown. Node numbers,
// literal slots and token positions come from the text and must never reach
// outside their tables.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/party.h"
#include "creatures/creature_record.h"
#include "platform/headless.h"
#include "script/dialogue.h"
#include "script/procedures.h"
#include "script/script_instances.h"
#include "script/tokenizer.h"
#include "ui/message_area.h"
#include "ui/talk_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1 << 16) return 0;
  // pause() waits on the virtual clock, which moves on as it is read.
  ptk_select_headless(true);
  party = party_record{};
  for (creature_record& c : creatures) c = creature_record{};
  creatures[0].type = 0;
  creatures[0].attitude = 0;
  party.current_zone_num = static_cast<int16_t>(data[0] % 100);
  free_all_ais();
  zone_dialogue_ai = new_ai_script();
  if (!zone_dialogue_ai) return 0;
  tokenize_script_text(*zone_dialogue_ai, script_kind_dialogue, "fuzzdlg.txt",
                       reinterpret_cast<const char*>(data + 1), static_cast<int32_t>(size - 1));
  zone_dialogue_ai->owner = -1;
  parse_dialogue_script(*zone_dialogue_ai);
  for (int16_t n = 0; n < talk_node_count && zone_dialogue_ok(); ++n) {
    if (talk_nodes[n].nextstate < 0 && talk_nodes[n].text[0] < 0) continue;
    if (talk_node_condition_fails(n)) continue;
    talk_personality = static_cast<int16_t>(data[0] - 100);
    talk_start_node = n;
    talk_state = talk_nodes[n].nextstate;
    talk_end_requested = 0;
    std::memset(talk_visited, 0, sizeof talk_visited);
    talk_visited[n] = 1;
    for (int16_t& slot : talk_text_slots) slot = -1;
    run_talk_node(n);
  }
  free_all_ais();
  clear_message_area();
  return 0;
}
