// Not built yet: combat; no turn runs, nothing is in progress and the main character is never lost.
#include "creatures/combat.h"

#include "core/blockage.h"
#include "core/game_window.h"
#include "core/geometry.h"
#include "draw/map_view.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"

int16_t active_char = -1;
int16_t combat_order[130];
int16_t combat_order_pos = 0;
bool end_combat_requested = false;
int16_t ai_action_tries = 0;
int32_t combat_round_count = 0;

void combat_step() {}

bool main_character_missing() { return false; }

bool actions_in_progress() { return false; }
void end_creature_turn(int16_t) {}

static bool member_sees_point(int n, location p) {
  const location c = rect_center(creatures[n].position.box);
  return !is_segment_blocked(c.x, c.y, p.x, p.y, 0, 0, 0, 0);
}

bool party_can_see_rect(const RECT& rect, bool corners) {
  const location points[4] = {{rect.left - 1, rect.top - 1},
                              {rect.left - 1, rect.bottom},
                              {rect.right, rect.bottom},
                              {rect.right, rect.top - 1}};
  for (int n = 0; n < 8; n++) {
    if (!char_ok(n)) continue;
    if (!corners) {
      if (member_sees_point(n, rect_center(rect))) return true;
      continue;
    }
    for (const location& p : points)
      if (member_sees_point(n, p)) return true;
  }
  return false;
}

bool party_can_see_char(int16_t target) {
  const RECT rect = get_target_rect(target);
  if (rect.right <= 0) return false;
  return party_can_see_rect(rect, false);
}
void start_combat(bool) {}
void request_end_combat() {}
void spend_action_points(int16_t, int16_t) {}

void scroll_view_to_char(int16_t n) {
  if (n < 0 || n > 7 || !char_ok(n)) return;
  RECT inner = screen_rect;
  InflateRect(&inner, -30, -30);
  const map_position_record& at = creatures[n].position;
  if (!rects_overlap(at.screen_box, inner)) center_view_on(at.point.x, at.point.y);
}
