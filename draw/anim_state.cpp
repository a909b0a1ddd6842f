/*
 * Runs the frame counters of creatures and objects against a millisecond clock. start_anim fills a
 * record, advance_anim moves it by at most one frame when next_due is reached and tells when it
 * has ended, and animate_all is the world step's pass over creatures, objects and effects. A walk
 * cut short lives on in the settle fields, which advance_anim works off first, so the animation
 * just started stands at frame 0 until settling falls to 0.
 */
#include "draw/anim_state.h"

#include "core/main_loop.h"
#include "core/objects.h"
#include "core/timers.h"
#include "creatures/actions.h"
#include "creatures/creature_record.h"
#include "creatures/sfx.h"
#include "draw/particles.h"
#include "script/script_instances.h"

void init_anim_state(anim_state_record& anim) {
  anim.type = 0;
  anim.done = 1;
  anim.frame = 0;
  anim.mode = 0;
  anim.settling = 0;
  anim.settle_frame = 0;
  anim.settle_due = 0;
  anim.sequence = 0;
  anim.start_time = 0;
  anim.ms_per_step = 120;
  anim.next_due = -2;
}

void start_anim(anim_state_record& anim, uint32_t now, int16_t type, int16_t frame_count,
                int16_t sequence, int16_t mode, int16_t ms_per_step) {
  // Frame 0 and the frame at half the count are standing frames: of 8, frames 0 and 4 need no
  // settling. The old values are saved here, before the lines below overwrite them.
  if (anim.type == 1 && anim.frame != 0 && anim.frame != anim.frame_count / 2) {
    anim.settling = 1;
    anim.settle_frame = anim.frame;
    anim.settle_frame_count = anim.frame_count;
    anim.settle_due = static_cast<int32_t>(now_ms + 50);
  }
  anim.type = type;
  anim.done = 0;
  anim.frame = 0;
  anim.mode = mode;
  anim.frame_count = frame_count;
  anim.sequence = sequence;
  anim.start_time = static_cast<int32_t>(now);
  anim.ms_per_step = ms_per_step;
  anim.next_due = static_cast<int32_t>(now + static_cast<uint32_t>(ms_per_step));
}

void reset_anim_to_idle(anim_state_record& anim) { start_anim(anim, now_ms, 0, 1000, 0, 0, 120); }

bool is_anim_attack(const anim_state_record& anim) { return anim.type == 3 || anim.type == 4; }

namespace {

bool due(uint32_t now, int32_t deadline) { return tick_reached(now, static_cast<uint32_t>(deadline)); }

// The walk runs back to the standing frame behind it in the first quarter of
// a half-cycle, forward to the next one otherwise.
void settle_walk(anim_state_record& anim, uint32_t now) {
  int half = anim.settle_frame_count / 2;
  for (int i = 0; i < 51 && due(now, anim.settle_due); i++) {
    if (anim.settle_frame == 0 || anim.settle_frame == half) {
      anim.settling = 0;
      return;
    }
    // With 8 frames, 6 runs back through 5 to 4, while 7 goes on and wraps to 0.
    if (half > 0 && anim.settle_frame % half <= anim.settle_frame_count / 4)
      anim.settle_frame--;
    else if (anim.settle_frame_count > 0)
      anim.settle_frame = static_cast<int16_t>((anim.settle_frame + 1) % anim.settle_frame_count);
    else
      anim.settle_frame = 0;
    // Added to the old deadline, so a late call catches up several frames; next_due in
    // advance_anim restarts from now instead.
    anim.settle_due += 60;
  }
}

}  // namespace

bool advance_anim(anim_state_record& anim, uint32_t now) {
  if (anim.settling > 0) {
    settle_walk(anim, now);
    return false;
  }
  // An animation that ends by its frames but has none ends at once: its
  // creature must not wait for a last frame that never comes.
  if (anim.frame_count <= 0 && (anim.type == 3 || anim.type == 5 || anim.type == 7 || anim.type == 8)) {
    anim.done = 1;
    return true;
  }
  int span = anim.mode == 1 ? 2 * anim.frame_count : anim.frame_count;
  switch (anim.type) {
    case 3:
    case 8:
      // Tested before the deadline, so the call after the last frame was reached ends the
      // animation without waiting out that frame.
      if (anim.frame == span - 1) {
        anim.done = 1;
        return true;
      }
      break;
    case 6:
      if (anim.frame >= 8) return true;
      break;
    case 11:
      if (anim.frame > 0 || due(now, anim.next_due)) {
        anim.done = 1;
        return true;
      }
      break;
    default:
      break;
  }
  if (!due(now, anim.next_due)) return false;
  anim.frame++;
  // Returns before the modulo, leaving frame at the count instead of wrapping it to 0.
  if (anim.type == 5 && anim.frame == anim.frame_count) return true;
  if (anim.type == 7 && anim.frame == 2 * anim.frame_count) return true;
  anim.frame = span > 0 ? static_cast<int16_t>(anim.frame % span) : 0;
  anim.next_due = static_cast<int32_t>(now + static_cast<uint32_t>(anim.ms_per_step));
  return false;
}

void animate_all(uint32_t now) {
  for (int16_t n = 0; n < creature_count; n++) {
    if (!creature_exists(creatures[n])) continue;
    update_creature_action(n);
    // Tested again, so that particles are updated only if the creature still exists after its
    // action.
    if (!creature_exists(creatures[n])) continue;
    for (particle_record& p : creatures[n].particles) update_particle(p);
  }
  for (int16_t n = 0; n < object_count; n++) {
    if (!object_exists(objects[n])) continue;
    bool was_animating = is_animating_object(objects[n]);
    advance_object_anim(objects[n]);
    if (is_animating_object(objects[n]) != was_animating) run_object_ai(n);
  }
  for (sfx_record& sfx : active_sfx) update_sfx(sfx, now);
}
