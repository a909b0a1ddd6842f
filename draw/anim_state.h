// The animation state of a creature or an object. Saved inside creature_record
// and object_record, so its layout is part of the saved-game format.
#pragma once
#include <cstddef>
#include <cstdint>

struct anim_state_record {
  int16_t type = 0;  // 0 idle, 1 walk, 3/4 attack, 5 death, 6 creation, 7 hit, 8 scripted, 11 pause
  int16_t done = 1;  // 1 once an animation of type 3, 8 or 11 has ended
  int16_t frame = 0;
  int16_t mode = 0;  // 0 forward, 1 there and back, 2 backward
  int16_t frame_count = 0;
  int16_t settling = 0;  // above 0 while an interrupted walk runs on to a standing frame
  int16_t settle_frame = 0;
  int16_t settle_frame_count = 0;
  int32_t settle_due = 0;
  int16_t sequence = 0;  // the template's animation: index of tmp_num_icons and the row drawn
  int16_t padding = 0;
  int32_t start_time = 0;
  int32_t ms_per_step = 120;
  int32_t next_due = -2;  // -2: due at once
};
static_assert(sizeof(anim_state_record) == 36);
static_assert(offsetof(anim_state_record, frame_count) == 8);
static_assert(offsetof(anim_state_record, settle_due) == 16);
static_assert(offsetof(anim_state_record, sequence) == 20);
static_assert(offsetof(anim_state_record, start_time) == 24);
static_assert(offsetof(anim_state_record, ms_per_step) == 28);
static_assert(offsetof(anim_state_record, next_due) == 32);

// Idle defaults: type 0, done, frame 0, 120 ms a step, next due -2.
void init_anim_state(anim_state_record& anim);
// Replaces whatever runs; an interrupted walk first settles to a standing frame.
void start_anim(anim_state_record& anim, uint32_t now, int16_t type, int16_t frame_count,
                int16_t sequence, int16_t mode, int16_t ms_per_step);
void reset_anim_to_idle(anim_state_record& anim);
bool is_anim_attack(const anim_state_record& anim);
// One step at most per call, when due; true when the animation ended on this call.
bool advance_anim(anim_state_record& anim, uint32_t now);

// The per-step pass of the world step: creature actions and particles, object
// animations (an object whose animation ends runs its script at once), effects.
void animate_all(uint32_t now);
