/*
 * Carries out the script calls that open a window, or that change the lines and portrait of the
 * talk node on show. The dispatcher switches on the procedure row, takes its numbers straight from
 * the argument values and its strings through argument_text, and answers false for a row it does
 * not know. Cases that open a window set `stop`; a bad argument only sets `error` and prints
 * nothing here.
 */
#include "script/dialogue_procedures.h"

#include <cstdio>

#include "core/main_loop.h"
#include "core/objects.h"
#include "core/zone.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "draw/sound.h"
#include "script/dialogue.h"
#include "script/script_messages.h"
#include "ui/choice_dialog.h"
#include "ui/inventory_screen.h"
#include "ui/shop_screen.h"
#include "ui/talk_screen.h"

namespace {

constexpr int16_t choice_work_object = 2;

// The speaker of a conversation a script opens: the owner of a creature
// script, else the zone itself.
void open_talk(const ai_script& s, int16_t node, bool exit_barred) {
  // An owner out of range falls through to the zone's name, with -1 for both the creature and the
  // character id.
  if (s.script_kind == script_kind_creature && s.owner >= 0 && s.owner < creature_count) {
    const creature_record& c = creatures[s.owner];
    char name[creature_name_length + 1];
    // The precision bounds the read, so a name filling its whole field needs no terminating zero.
    std::snprintf(name, sizeof name, "%.*s", creature_name_length, c.name);
    start_talk(game_mode, name, s.owner, c.character_id, node, exit_barred);
    return;
  }
  char name[zone_name_length + 1];
  std::snprintf(name, sizeof name, "%.*s", zone_name_length, loaded_zone.name);
  start_talk(game_mode, name, -1, -1, node, exit_barred);
}

// Null unless an object script with an owner in range is running; callers must test it.
object_record* own_object(const ai_script& s) {
  if (s.script_kind != script_kind_object || s.owner < 0 || s.owner >= object_count) return nullptr;
  return &objects[s.owner];
}

}  // namespace

bool run_dialogue_procedure(ai_script& s, int row, int32_t line, const procedure_arguments& a, bool& error,
                            bool& stop) {
  const int16_t* v = a.proc_arg_values;
  switch (row) {
    case 7:
    case 143:
      open_talk(s, v[0], row == 143);
      stop = true;
      return true;
    case 6: dialogue_pic = v[0]; return true;
    case 90:
    case 135:
    case 91:
    case 136:
    case 92:
      if (s.script_kind != script_kind_dialogue) {
        script_error(s, " Error: Dialogue-only procedure in line ", line, ".", 0);
        stop = true;
        return true;
      }
      if (row == 92) {
        hide_all_talk_texts();
      } else if (v[0] < 1 || v[0] > talk_text_count) {
        error = true;
      } else if (row == 90 || row == 135) {
        show_talk_text(static_cast<int16_t>(v[0] - 1));
      } else {
        hide_talk_text(static_cast<int16_t>(v[0] - 1));
      }
      return true;
    case 17:
    case 18: {
      object_record* own = own_object(s);
      if (!own) {
        error = true;
        return true;
      }
      if (row == 17) {
        open_inventory_screen(own->map_position.point, inventory_container, 0,
                              static_cast<int16_t>(own - objects));
        // Row 18 takes this step back, so a script must pair the two calls to restore the icon.
        own->base_icon = static_cast<int16_t>(own->base_icon + 1);
        play_sound(172);
        stop = true;
      } else {
        own->base_icon = static_cast<int16_t>(own->base_icon - 1);
        play_sound(173);
      }
      return true;
    }
    case 58: {
      const int16_t main = get_main_character();
      if (main >= 0) open_inventory_screen(creatures[main].position.point, inventory_ground, 1);
      stop = true;
      return true;
    }
    case 109:
      begin_shop_mode(game_mode, v[2], v[3], v[4], argument_text(s, a, 0), argument_text(s, a, 1));
      stop = true;
      return true;
    case 127: {
      const object_record* own = own_object(s);
      // -1 stands for the script's own object; without one it stays -1 and fails the range test
      // below.
      const int16_t object = v[0] == -1 ? (own ? s.owner : -1) : v[0];
      if (object < 0 || object >= object_count) {
        error = true;
        return true;
      }
      set_choice_dialog_text(argument_text(s, a, 1));
      open_choice_dialog(choice_work_object, object);
      stop = true;
      return true;
    }
    default: return false;
  }
}
