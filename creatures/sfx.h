// The zone's 500 special effect slots: effects, text bubbles and rising damage
// numbers. Saved with the game; a slot is in use while its type is 0 or more.
#pragma once
#include <cstdint>

#include "creatures/sfx_record.h"

extern sfx_record active_sfx[sfx_count];

void construct_sfx(sfx_record& sfx);
bool sfx_exists(const sfx_record& sfx);
bool is_sfx_not_text_bubble(const sfx_record& sfx);
// Nothing when the slot is in use. Owner: a creature or object target number,
// anything else none. `step` below 0 holds the effect back that many steps.
void start_sfx(sfx_record& sfx, int16_t type, int16_t owner, int x, int y, int16_t step,
               const char* text, int16_t height, int16_t mode);
// One step when due: the next frame, its sound and special action, the rise
// or fall; an effect is removed after its last frame, a text after 12 steps.
void update_sfx(sfx_record& sfx, uint32_t now);
void remove_sfx(sfx_record& sfx);
// The current frame, or a text bubble over its owner or a number over itself.
void draw_sfx(const sfx_record& sfx);
// Draws the effects attached to `owner` (a target number) that stand behind
// its box, or those in front of it; text bubbles go with the front ones when
// `text_in_front`, else are left to the draw list. True when any was drawn, so
// the owner keeps its attached flag while it still has effects.
bool draw_attached_sfx(int16_t owner, const RECT& box, bool behind, bool text_in_front);
// The screen box of its map box, raised by its height.
void update_sfx_screen_rect(sfx_record& sfx);

void clear_all_sfx();
// The first free slot; -1 when all 500 are busy.
int16_t find_free_sfx();
void remove_sfx_of_owner(int16_t owner, int16_t type);
// `count` effects of type 0..255 scattered over a creature or object (a
// target number), each starting one step after the one before.
void make_sfx_on_thing(int16_t thing, int16_t type, int16_t count, int16_t mode);
// `count` effects stacked upward over the thing, each rising.
void make_sfx_stack_on_thing(int16_t thing, int16_t type, int16_t count);
// True while an effect with a special action plays: combat waits for it.
bool any_effect_sfx_active();
