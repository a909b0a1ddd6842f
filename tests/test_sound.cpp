// The sound table, volumes, the delay queue and the ambient chooser, on the
// headless backend: its sound log says what played, at which platform volume,
// and its virtual clock decides when a sound has ended.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/folders.h"
#include "core/game_window.h"
#include "test_platform_support.h"
#include "core/items.h"
#include "core/main_loop.h"
#include "core/numbers.h"
#include "core/party.h"
#include "core/scenario_library.h"
#include "core/settings.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "draw/sound.h"
#include "platform/headless.h"
#include "platform/ptk.h"
#include "platform/windows_calls.h"
#include "script/data_scripts.h"
#include "ui/message_area.h"

namespace {

struct played_sound {
  int id;
  int volume;  // platform's 0..100
};

// Takes the part after the last slash, or the whole path if there is none, and reads the number
// after SND: a path ending in "/SND107.ogg" gives 107. A name that does not fit gives -1.
int id_of_path(const char* path) {
  const char* name = std::strrchr(path, '/');
  name = name ? name + 1 : path;
  int id = -1;
  if (std::sscanf(name, "SND%d.ogg", &id) != 1) return -1;
  return id;
}

// Copies the platform's log in its own order, so a test can clear the log and still hold what it
// read. Entries pile up until ptk_sound_log_clear, which is why tests with several cases clear it
// before each one.
std::vector<played_sound> sounds_played() {
  std::vector<played_sound> out;
  for (int i = 0; i < ptk_sound_log_count(); i++) {
    const ptk_sound_log_entry* entry = ptk_sound_log_entry_at(i);
    out.push_back({id_of_path(entry->path), entry->volume});
  }
  return out;
}

std::vector<int> ids_played() {
  std::vector<int> out;
  for (const played_sound& s : sounds_played()) out.push_back(s.id);
  return out;
}

// Only as many characters as text has are compared, so whatever follows it on the line, padding
// included, does not matter.
bool message_shown(const char* text) {
  for (const auto& line : text_lines)
    if (std::strncmp(line, text, std::strlen(text)) == 0) return true;
  return false;
}

// A line holding nothing but spaces counts as empty.
bool any_message_shown() {
  for (const auto& line : text_lines)
    for (const char* c = line; *c; c++)
      if (*c != ' ') return true;
  return false;
}

// Keeps now_ms in step with the virtual clock. Moving the clock alone would leave game code that
// reads now_ms at the old time.
void advance(uint32_t ms) {
  ptk_headless_advance_clock(ms);
  now_ms = GetTickCount();
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_test::close_shared_window();
    ptk_select_headless(true);
    ptk_window* window = ptk_create_window_object(ptk_renderer_software);
    ptk_window_create(window, 1024, 768, 32, true, "Kestrival 5");
    game_window = window;
    ptk_headless_set_focus(true);
    ptk_set_program_folder(KV5_BUILD_DIR "/game");
    // A fixed starting time gives every test the same clock, whatever ran before it.
    ptk_headless_set_clock(100000);
    now_ms = GetTickCount();
    settings = settings_record();
    party = party_record();
    for (creature_record& c : creatures) c = creature_record();
    // Screen mode 10 with game mode 0 is the state in which a zone's own ambience is chosen; tests
    // of other states change these afterwards.
    screen_mode = 10;
    game_mode = 0;
    // shut_down_sound leaves this flag set, and after it nothing plays. Without the reset, the
    // tests that follow a shutdown would be silent.
    sound_released = false;
    sound_ready = false;
    clear_sound_queue();
    ambient_cooldown = 0;
    init_sound();
    // Cleared after init_sound, so that a test sees only the sounds it starts itself.
    ptk_sound_log_clear();
    clear_message_area();
  }
  void TearDown() override {
    free_all_sounds();
    sound_ready = false;
  }

  // The main character in slot 0 standing on a tile.
  static void place_main_character(int tile_x, int tile_y) {
    creatures[0].type = 1;
    creatures[0].attitude = 0;
    creatures[0].position.tile = {tile_x, tile_y};
  }
};

TEST_F(SoundTest, IdsOutsideTheTableAreIgnoredSilently) {
  // The list covers negative ids, the unused stretch between the preloaded and the on-demand
  // sounds (19, 50, 99), the first id past the end (250) and numbers far beyond it. The delays are
  // 0, so a wrongly queued sound would be due at the play_queued_sounds call below.
  for (int id : {-30000, -1, 19, 50, 99, 250, 1000, 70000}) {
    play_sound(id);
    play_sound_with_volume(id, 255);
    start_sound(id, 255);
    load_sound(id);
    stop_sound(id);
    play_sound_delay(id, 0);
    pc_heard_sound_delay(id, 0, 0, 0);
  }
  play_queued_sounds();
  EXPECT_TRUE(sounds_played().empty());
  EXPECT_FALSE(any_message_shown());
  // An id of -1 marks a free slot, so none of the calls took one.
  for (const sound_queue_record& slot : sound_queue) EXPECT_EQ(slot.id, -1);
}

TEST_F(SoundTest, CheckingAnIdOutsideTheTableIsReported) {
  // Unlike the play and load calls, the query prints a message for a bad id. The message area is
  // cleared between checks so that the second cannot pass on the first one's text.
  EXPECT_FALSE(sound_is_playing(-1));
  EXPECT_TRUE(message_shown("Error: Checked sound out of range."));
  clear_message_area();
  EXPECT_FALSE(sound_is_playing(250));
  EXPECT_TRUE(message_shown("Error: Checked sound out of range."));
  clear_message_area();
  // Inside the table but never loaded: just not playing.
  EXPECT_FALSE(sound_is_playing(50));
  // Sound 120 is a number the game could play, and 50 is not, yet both count as inside the table
  // here and give a plain false.
  EXPECT_FALSE(sound_is_playing(120));
  EXPECT_FALSE(any_message_shown());
}

struct volume_case {
  int16_t sound_level;
  int volume;
  // 0 and -1 differ: 0 means the sound is started and logged at no volume, -1 means that no log
  // entry appears at all.
  int platform_volume;  // -1: nothing plays
};

TEST_F(SoundTest, VolumeFollowsTheSoundLevel) {
  // Level 2 scales 0..255 to 0..100 and cuts the fraction: 170 * 100 / 255 is 66.7, giving 66.
  // Level 1 halves first, also cutting: 255 becomes 127, and 127 * 100 / 255 gives 49. Level 0
  // starts nothing.
  const volume_case cases[] = {
      {2, 255, 100}, {2, 170, 66}, {2, 30, 11}, {2, 0, 0},
      {1, 255, 49},  {1, 170, 33}, {1, 1, 0},   {0, 255, -1},
  };
  for (const volume_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.sound_level << " volume " << c.volume);
    settings.sound_level = c.sound_level;
    ptk_sound_log_clear();
    play_sound_with_volume(3, c.volume);
    std::vector<played_sound> played = sounds_played();
    if (c.platform_volume < 0) {
      EXPECT_TRUE(played.empty());
    } else {
      ASSERT_EQ(played.size(), 1u);
      EXPECT_EQ(played[0].id, 3);
      EXPECT_EQ(played[0].volume, c.platform_volume);
    }
  }
}

struct distance_case {
  int dx, dy;
  int platform_volume;  // -1: silent
};

TEST_F(SoundTest, VolumeFallsWithTheDistanceFromTheMainCharacter) {
  place_main_character(20, 20);
  // The straight-line distance is cut to whole tiles before the volume is chosen, so 3, 4 and 4, 4
  // both count as 5. At three tiles the volume is 170 of 255, which the platform sees as 66. From
  // ten tiles on, as with 8, 6, nothing is started.
  const distance_case cases[] = {
      {0, 0, 100},   {1, 0, 86},  {0, -2, 78}, {3, 0, 66},  {-3, 0, 66}, {3, 4, 43},
      {4, 4, 43},  // 5.66 tiles counts as 5
      {6, 0, 35},  {0, 7, 27},  {8, 0, 23},  {9, 0, 19},  {6, 7, 19},  // 9.2 counts as 9
      {10, 0, -1}, {0, -10, -1}, {8, 6, -1}, {40, 40, -1},
  };
  for (const distance_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.dx << ", " << c.dy);
    ptk_sound_log_clear();
    // The listener stands on 20, 20, so the offsets are added to that tile; only the length of the
    // offset matters, not its direction.
    play_sound_at(4, 20 + c.dx, 20 + c.dy);
    std::vector<played_sound> played = sounds_played();
    if (c.platform_volume < 0) {
      EXPECT_TRUE(played.empty());
    } else {
      ASSERT_EQ(played.size(), 1u);
      EXPECT_EQ(played[0].volume, c.platform_volume);
    }
  }
}

TEST_F(SoundTest, NoMainCharacterHearsNothing) {
  // No slot is occupied yet, so there is nobody to measure the distance from. The second call has
  // an occupied slot 0, but its attitude of 3 rules it out as listener.
  play_sound_at(4, 0, 0);
  creatures[0].type = 1;
  creatures[0].attitude = 3;  // a party member, but not the main character
  play_sound_at(4, 0, 0);
  EXPECT_TRUE(sounds_played().empty());
}

// The main character, from whose tile sounds are heard: the first occupied
// party slot whose attitude is 0.
TEST_F(SoundTest, TheMainCharacterIsTheFirstPartyMemberOfAttitudeZero) {
  struct main_case {
    // Nine entries for a party of eight: slots 0 to 7 belong to the party, and slot 8 is the first
    // creature outside it.
    int16_t types[9];
    int16_t attitudes[9];
    int16_t main;
  };
  const main_case cases[] = {
      {{-1, -1, -1, -1, -1, -1, -1, -1, -1}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, -1},
      {{1, 1, -1, -1, -1, -1, -1, -1, -1}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
      {{-1, 1, 1, -1, -1, -1, -1, -1, -1}, {0, 3, 0, 0, 0, 0, 0, 0, 0}, 2},
      {{-1, -1, -1, -1, -1, -1, -1, 1, -1}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 7},
      // A creature of attitude 0 outside the party is nobody's main character.
      {{-1, -1, -1, -1, -1, -1, -1, -1, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, -1},
      {{1, 1, 1, 1, 1, 1, 1, 1, 1}, {3, 3, 3, 3, 3, 3, 3, 3, 0}, -1},
  };
  for (const main_case& c : cases) {
    // All nine slots are written for each case, so nothing is left over from the case before.
    for (int n = 0; n < 9; n++) {
      creatures[n].type = c.types[n];
      creatures[n].attitude = c.attitudes[n];
    }
    EXPECT_EQ(get_main_character(), c.main);
  }
}

TEST_F(SoundTest, CharOkAnswersForOccupiedSlotsOfTheTable) {
  creatures[0].type = 1;
  creatures[129].type = 4;
  // Health plays no part in the answer; only the slot number and whether the slot is occupied do.
  // Slot 129 is the last one, so 130 is already out of range.
  creatures[129].health = -5;  // dying, still in its slot
  const std::pair<int, bool> cases[] = {{-1, false}, {0, true}, {1, false}, {129, true},
                                        {130, false}, {-32768, false}, {70000, false}};
  for (const auto& [n, ok] : cases) EXPECT_EQ(char_ok(n), ok) << n;
  EXPECT_FALSE(any_message_shown());
}

TEST_F(SoundTest, OnDemandSoundsLoadOnFirstUseAndFreeWhenIdle) {
  EXPECT_FALSE(sound_is_playing(107));
  // Nothing loaded 107 beforehand; the play call itself brings it in.
  play_sound(107);
  EXPECT_EQ(ids_played(), std::vector<int>{107});
  EXPECT_TRUE(sound_is_playing(107));
  free_idle_sounds();  // a playing sound stays
  EXPECT_TRUE(sound_is_playing(107));
  // Five virtual seconds outlast this sound, so the next free_idle_sounds finds it idle and may
  // drop it.
  advance(5000);
  EXPECT_FALSE(sound_is_playing(107));
  free_idle_sounds();
  play_sound(107);  // loads again
  EXPECT_EQ(ids_played(), (std::vector<int>{107, 107}));
  // Preloaded sounds are never freed between zones.
  play_sound(2);
  advance(5000);
  free_idle_sounds();
  play_sound(2);
  EXPECT_EQ(ids_played(), (std::vector<int>{107, 107, 2, 2}));
}

TEST_F(SoundTest, AMissingSoundFileIsSilentAndPrintsNothing) {
  play_sound(120);  // no SND120.ogg among the demo's sounds
  ptk_sound* object = sound_table[120];
  EXPECT_NE(object, nullptr);  // kept, so the file is not tried again
  play_sound(120);
  // The second play finds the entry made by the first and leaves it in place.
  EXPECT_EQ(sound_table[120], object);
  EXPECT_FALSE(sound_is_playing(120));
  EXPECT_FALSE(any_message_shown());
}

// How long a sound plays on the virtual clock, in ms.
uint32_t measured_length(int id) {
  play_sound(id);
  uint32_t length = 0;
  // Steps of 10 ms round the length up to the next ten, and the limit of 20000 ends the loop for a
  // sound that never stops. A sound that does not start gives 0. The play stays in the log, so
  // callers clear it afterwards.
  while (sound_is_playing(id) && length < 20000) {
    advance(10);
    length += 10;
  }
  return length;
}

TEST_F(SoundTest, PlayingASoundThatIsPlayingRestartsIt) {
  uint32_t length = measured_length(0);
  // The test subtracts 50 from this unsigned length, which would wrap round to a huge wait for a
  // very short sound.
  ASSERT_GE(length, 100u);
  ptk_sound_log_clear();
  play_sound(0);
  advance(length - 50);
  EXPECT_TRUE(sound_is_playing(0));
  // With a length of 400, the restart comes at 350 and the next check at 450. The first start
  // would have ended at 400, so only a restart explains a sound still playing then.
  play_sound(0);
  advance(100);  // past the end of the first start
  EXPECT_TRUE(sound_is_playing(0));
  EXPECT_EQ(ids_played(), (std::vector<int>{0, 0}));
  advance(length);
  EXPECT_FALSE(sound_is_playing(0));
}

TEST_F(SoundTest, StopSoundStopsOnlyThatSound) {
  play_sound(1);
  play_sound(2);
  stop_sound(1);
  EXPECT_FALSE(sound_is_playing(1));
  EXPECT_TRUE(sound_is_playing(2));
}

TEST_F(SoundTest, NothingPlaysWhileTheWindowIsInTheBackground) {
  ptk_headless_set_focus(false);
  play_sound(5);
  // Focus returns before the checks, so they also show that the sound was skipped and not held
  // back until the window came forward.
  ptk_headless_set_focus(true);
  EXPECT_TRUE(sounds_played().empty());
  EXPECT_FALSE(sound_is_playing(5));
}

TEST_F(SoundTest, DelayedSoundsPlayWhenDueInDueOrder) {
  // Queued out of order on purpose: the due times are 300, 100 and 200 ms from now, so they must
  // play as 11, 12, 10.
  play_sound_delay(10, 300);
  play_sound_delay(11, 100);
  play_sound_delay(12, 200);
  play_queued_sounds();
  EXPECT_TRUE(sounds_played().empty());
  advance(99);
  play_queued_sounds();
  EXPECT_TRUE(sounds_played().empty());
  // This brings the clock to exactly 100 ms, and sound 11 plays: a sound is due at its time, not
  // only after it.
  advance(1);
  play_queued_sounds();
  EXPECT_EQ(ids_played(), std::vector<int>{11});
  advance(100);
  play_queued_sounds();
  advance(100);
  play_queued_sounds();
  EXPECT_EQ(ids_played(), (std::vector<int>{11, 12, 10}));
  for (const sound_queue_record& slot : sound_queue) EXPECT_EQ(slot.id, -1);
}

TEST_F(SoundTest, ADelayedSoundTakesTheFirstFreeSlotAndDueSoundsPlayInSlotOrder) {
  play_sound_delay(10, 100);
  play_sound_delay(11, 50);
  play_sound_delay(12, 100);
  advance(50);
  play_queued_sounds();
  EXPECT_EQ(ids_played(), std::vector<int>{11});
  // Sounds 10, 11 and 12 took slots 0, 1 and 2. Playing 11 freed slot 1, so 13 goes there and is
  // due at 50 + 50 = 100 ms, together with 10 and 12. Slot order then gives 10, 13, 12, although
  // 13 was queued last.
  play_sound_delay(13, 50);
  EXPECT_EQ(sound_queue[1].id, 13);
  advance(50);
  play_queued_sounds();
  EXPECT_EQ(ids_played(), (std::vector<int>{11, 10, 13, 12}));
}

TEST_F(SoundTest, ASeventhDelayedSoundIsDropped) {
  // The queue has six slots. Ids 0 to 5 fill them, and 6 is turned away without pushing out a
  // waiting sound.
  for (int id = 0; id < 7; id++) play_sound_delay(id, 50);
  advance(50);
  play_queued_sounds();
  EXPECT_EQ(ids_played(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // The queue is free again.
  play_sound_delay(6, 0);
  play_queued_sounds();
  EXPECT_EQ(ids_played().back(), 6);
}

TEST_F(SoundTest, ADelayedSoundWithAPlaceIsHeardByDistance) {
  place_main_character(30, 30);
  pc_heard_sound_delay(7, 33, 30, 100);  // three tiles: 170
  pc_heard_sound_delay(8, 40, 30, 100);  // ten tiles: silent
  play_sound_delay(9, 100);              // no place: full volume
  advance(100);
  play_queued_sounds();
  std::vector<played_sound> played = sounds_played();
  // An assertion that ends the test, because the lines below index both entries. Sound 8 leaves no
  // entry at all, not one at volume 0.
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].id, 7);
  EXPECT_EQ(played[0].volume, 66);
  EXPECT_EQ(played[1].id, 9);
  EXPECT_EQ(played[1].volume, 100);
}

TEST_F(SoundTest, ADelayedSoundDueWhileUnfocusedIsDropped) {
  play_sound_delay(3, 100);
  ptk_headless_set_focus(false);
  advance(100);
  // A sound that comes due in the background still leaves its slot. Getting focus back and waiting
  // longer therefore does not bring it out late.
  play_queued_sounds();
  ptk_headless_set_focus(true);
  advance(100);
  play_queued_sounds();
  EXPECT_TRUE(sounds_played().empty());
  for (const sound_queue_record& slot : sound_queue) EXPECT_EQ(slot.id, -1);
}

TEST_F(SoundTest, ClearingTheQueueForgetsWaitingSounds) {
  play_sound_delay(3, 100);
  pc_heard_sound_delay(4, 1, 1, 100);
  clear_sound_queue();
  advance(200);
  play_queued_sounds();
  EXPECT_TRUE(sounds_played().empty());
}

// The sanitizer build's leak check catches objects dropped by a second start.
TEST_F(SoundTest, StartingSoundTwiceLeaksNothing) {
  // SetUp has already started sound once, so these are the second and third starts.
  init_sound();
  init_sound();
  play_sound(4);
  EXPECT_EQ(ids_played(), std::vector<int>{4});
}

TEST_F(SoundTest, ShutDownStopsEverythingWaitsAndPlaysNothingAfter) {
  // One preloaded and one on-demand sound, since shutdown has to stop both sorts.
  play_sound(1);
  play_sound(107);
  uint32_t before = GetTickCount();
  shut_down_sound();
  // The wait inside shut_down_sound passes on the virtual clock, so it can be measured here and
  // costs no such delay in real time.
  EXPECT_GE(GetTickCount() - before, 500u);
  // Shutdown moved the clock without going through advance, so now_ms has to be caught up by hand.
  now_ms = GetTickCount();
  EXPECT_TRUE(sound_released);
  EXPECT_FALSE(sound_is_playing(1));
  EXPECT_FALSE(sound_is_playing(107));
  play_sound(1);
  play_sound(108);
  load_sound(110);
  // The log still holds the two plays from before the shutdown and nothing newer: play and load
  // requests are ignored from then on.
  EXPECT_EQ(ids_played(), (std::vector<int>{1, 107}));
  EXPECT_FALSE(sound_is_playing(110));
}

TEST_F(SoundTest, SystemVolumePair) {
  int16_t volume = 0;
  get_system_volume(&volume);
  EXPECT_EQ(volume, 5);
  get_system_volume(nullptr);
  // Setting a volume has no effect on what is read back, which stays 5. A null pointer is accepted
  // by the getter.
  set_system_volume(3);
  get_system_volume(&volume);
  EXPECT_EQ(volume, 5);
}

TEST_F(SoundTest, StopAmbientSoundsLeavesEffectsPlaying) {
  // These ids count as ambient for stop_ambient_sounds, while 113, an ordinary effect, must go on
  // playing.
  for (int id : {162, 205, 209, 216, 224, 230, 247}) play_sound(id);
  play_sound(113);
  stop_ambient_sounds();
  for (int id : {162, 205, 209, 216, 224, 230, 247}) EXPECT_FALSE(sound_is_playing(id)) << id;
  EXPECT_TRUE(sound_is_playing(113));
}

TEST_F(SoundTest, AmbientCooldownCountsDownToZero) {
  ambient_cooldown = 2;
  tick_ambient_cooldown();
  EXPECT_EQ(ambient_cooldown, 1);
  tick_ambient_cooldown();
  // A third tick from a start of 2 shows that the count stays at 0 and does not go negative.
  tick_ambient_cooldown();
  EXPECT_EQ(ambient_cooldown, 0);
  ambient_cooldown = 40;
  reset_ambient_cooldown();
  EXPECT_EQ(ambient_cooldown, 0);
}

// One case per ambience kind: which main sounds may start and the cooldown
// each one sets.
struct ambience_case {
  const char* name;
  int16_t zone;
  int16_t weather;
  std::vector<std::pair<int, int16_t>> mains;  // sound, cooldown after it; empty: none
};

// The zone decides the kind, and weather 1, 3, 4 and 5 leave it as it is. Zone 3 appears three
// times: weather 2 replaces its sounds with rain, and weather 6 silences it. Kinds 5 and 6 share
// the same main sound.
const ambience_case ambience_cases[] = {
    {"kind 0", 3, 0, {{210, 60}, {211, 38}}},
    {"kind 1", 10, 1, {{212, 57}, {216, 57}}},
    {"kind 2", 38, 3, {{219, 48}, {220, 48}}},
    {"kind 3", 53, 0, {{221, 14}, {222, 14}}},
    {"kind 4", 13, 4, {{217, 23}, {218, 23}}},
    {"kind 5", 5, 5, {{205, 30}}},
    {"kind 6", 2, 0, {{205, 30}}},
    {"kind 7", 11, 0, {{231, 35}, {232, 50}}},
    {"kind 8", 79, 0, {}},
    {"rain", 3, 2, {{207, 9}, {208, 9}, {209, 9}}},
    {"weather 6", 3, 6, {}},
};

// GoogleTest finds this function through the namespace of the type, so it must stay beside
// ambience_case. Failures then show the case's name instead of its raw bytes.
void PrintTo(const ambience_case& c, std::ostream* os) { *os << c.name; }

class SoundAmbienceTest : public SoundTest, public ::testing::WithParamInterface<ambience_case> {};

TEST_P(SoundAmbienceTest, ChoosesAMainSoundAndWaitsUntilItEnds) {
  const ambience_case& c = GetParam();
  party.current_zone_num = c.zone;
  party.weather = c.weather;
  // Several seeds, because the choice among a kind's main sounds is random; whichever comes up has
  // to be in the list with its own cooldown.
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    seed_random(int32_t(seed));
    ptk_sound_log_clear();
    choose_ambient_sound();
    std::vector<int> played = ids_played();
    if (c.mains.empty()) {
      EXPECT_TRUE(played.empty());
      continue;
    }
    // An extra sound may follow in the log, but the main sound is the first entry, so the checks
    // look at played[0].
    ASSERT_FALSE(played.empty());
    bool known = false;
    for (const auto& [sound, cooldown] : c.mains) {
      if (played[0] != sound) continue;
      known = true;
      EXPECT_EQ(ambient_cooldown, cooldown);
    }
    EXPECT_TRUE(known) << "main sound " << played[0];
    // While it sounds nothing new starts, and no random number is drawn.
    size_t count = played.size();
    advance(1000);
    // Taken after the clock has moved, so any difference later can come only from the chooser
    // drawing a number.
    const uint32_t state = random_state;
    choose_ambient_sound();
    EXPECT_EQ(ids_played().size(), count);
    EXPECT_EQ(random_state, state);
    // Once it has ended the cooldown clears itself.
    advance(9000);
    EXPECT_FALSE(sound_is_playing(played[0]));
    ptk_sound_log_clear();
    // No tick has lowered the cooldown, so a new sound here shows that the chooser itself dropped
    // it once the main sound was over.
    choose_ambient_sound();
    EXPECT_FALSE(ids_played().empty());
    // Sounds and cooldown are global and would otherwise block the choice for the next seed.
    stop_ambient_sounds();
    reset_ambient_cooldown();
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SoundAmbienceTest, ::testing::ValuesIn(ambience_cases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "kind 0" becomes "kind_0".
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

TEST_F(SoundTest, AmbienceWaitsForBothSoundsOrTheCooldownInKindSeven) {
  const uint32_t length_231 = measured_length(231);
  const uint32_t length_232 = measured_length(232);
  // Both lengths must pass 100 ms: 50 is subtracted from the first below, and the other has to be
  // still sounding 100 ms after its start.
  ASSERT_GT(length_231, 100u);
  ASSERT_GT(length_232, 100u);
  ptk_sound_log_clear();
  party.current_zone_num = 11;
  party.weather = 0;
  seed_random(11);
  choose_ambient_sound();
  ASSERT_FALSE(ids_played().empty());
  int first = ids_played()[0];
  ASSERT_TRUE(first == 231 || first == 232);
  int other = first == 231 ? 232 : 231;
  uint32_t first_length = first == 231 ? length_231 : length_232;
  // Stops 50 ms before the end of the first sound. The later step of 100 ms then puts the first 50
  // ms past its end, while the other is only 100 ms in.
  advance(first_length - 50);
  play_sound(other);  // both sound now
  choose_ambient_sound();
  ptk_sound_log_clear();
  // The first has ended, the other still plays: the cooldown holds.
  advance(100);
  EXPECT_FALSE(sound_is_playing(first));
  EXPECT_TRUE(sound_is_playing(other));
  choose_ambient_sound();
  EXPECT_TRUE(ids_played().empty());
  // The cooldown running out lets a new sound be chosen at once.
  while (ambient_cooldown > 0) tick_ambient_cooldown();
  choose_ambient_sound();
  // Choosing a main sound sets the cooldown again, so a value above 0 shows that one was chosen.
  EXPECT_GT(ambient_cooldown, 0);
}

TEST_F(SoundTest, AmbienceExtrasComeFromTheirKind) {
  struct extra_case {
    int16_t zone, weather;
    std::vector<int> extras;
    int platform_volume;
  };
  // In rain the main sound comes from the rain set, but the extras still belong to the zone, as
  // for zones 13, 53 and 38. Volume 30 reaches the platform as 30 * 100 / 255, cut to 11.
  const extra_case cases[] = {
      {0, 0, {142, 150}, 11},  // zone 0 only, at volume 30
      {2, 0, {223, 224}, 100},
      {5, 0, {247}, 100},
      {11, 0, {230}, 100},
      {13, 2, {217, 218}, 100},
      {53, 2, {212}, 100},
      {38, 2, {221, 222}, 100},
  };
  for (const extra_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zone " << c.zone << " weather " << c.weather);
    party.current_zone_num = c.zone;
    party.weather = c.weather;
    bool seen = false;
    // An extra comes up only for some seeds, so many are tried; seen makes sure that at least one
    // of them produced it.
    for (int seed = 1; seed < 400; seed++) {
      seed_random(seed);
      stop_ambient_sounds();
      // The extras are stopped by id as well, so that each seed starts from silence even if
      // stop_ambient_sounds does not cover them.
      for (int id : c.extras) stop_sound(id);
      reset_ambient_cooldown();
      ptk_sound_log_clear();
      choose_ambient_sound();
      std::vector<played_sound> played = sounds_played();
      ASSERT_LE(played.size(), 2u);
      // Only the main sound came up for this seed, so there is no extra to check.
      if (played.size() < 2) continue;
      bool allowed = false;
      for (int id : c.extras) allowed = allowed || played[1].id == id;
      EXPECT_TRUE(allowed) << "extra " << played[1].id;
      EXPECT_EQ(played[1].volume, c.platform_volume);
      seen = true;
    }
    EXPECT_TRUE(seen);
  }
  // Zone 3 has kind 0 as zone 0 has, but no extra.
  party.current_zone_num = 3;
  party.weather = 0;
  for (int seed = 1; seed < 200; seed++) {
    seed_random(seed);
    stop_ambient_sounds();
    reset_ambient_cooldown();
    ptk_sound_log_clear();
    choose_ambient_sound();
    EXPECT_EQ(ids_played().size(), 1u);
  }
}

// Of two rain sounds still playing the chooser takes the next one along, or
// none when that one plays too.
TEST_F(SoundTest, RainPassesOverARainSoundThatIsPlaying) {
  party.current_zone_num = 3;
  party.weather = 2;
  struct rain_case {
    std::vector<int> playing;
    std::vector<std::vector<int>> outcomes;
  };
  // With 207 and 208 playing, a draw of 207 moves on to 208, which is busy too, so nothing starts;
  // a draw of 208 moves on to 209. With only 207 playing, a draw of 207 gives 208.
  const rain_case cases[] = {
      {{207, 208}, {{}, {209}}},
      {{207}, {{208}, {209}}},
      {{208, 209}, {{207}, {}}},
  };
  for (const rain_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "playing " << c.playing[0] << " of " << c.playing.size());
    std::vector<bool> seen(c.outcomes.size(), false);
    for (int seed = 1; seed < 60; seed++) {
      seed_random(seed);
      stop_ambient_sounds();
      for (int id : c.playing) play_sound(id);
      // Starts the choice at once although rain is already sounding; a cooldown left from the last
      // seed would hold it back.
      ambient_cooldown = 0;
      ptk_sound_log_clear();
      choose_ambient_sound();
      std::vector<int> played = ids_played();
      bool known = false;
      for (size_t i = 0; i < c.outcomes.size(); i++)
        if (played == c.outcomes[i]) known = seen[i] = true;
      EXPECT_TRUE(known) << "seed " << seed;
      if (!played.empty()) {
        EXPECT_EQ(ambient_cooldown, 9);
      }
    }
    for (size_t i = 0; i < seen.size(); i++) EXPECT_TRUE(seen[i]) << "outcome " << i;
  }
}

// No kind draws a random number while the cooldown holds: the draws wait for
// the ambience's own deadline (water, kind 3, once drew on every loop step).
TEST_F(SoundTest, NoKindDrawsWhileTheCooldownHolds) {
  struct hold_case {
    int16_t zone;
    int playing;
    bool draws;
  };
  for (const hold_case& c : {hold_case{53, 221, false}, hold_case{38, 219, false},
                             hold_case{11, 231, false}, hold_case{3, 210, false}}) {
    SCOPED_TRACE(testing::Message() << "zone " << c.zone);
    party.current_zone_num = c.zone;
    party.weather = 0;
    stop_ambient_sounds();
    play_sound(c.playing);
    // One main sound of the zone's kind is playing and the cooldown is above 0, which is the state
    // in which the chooser must do nothing: no sound, no change to the cooldown, no draw.
    ambient_cooldown = 5;
    seed_random(77);
    uint32_t before = random_state;
    ptk_sound_log_clear();
    choose_ambient_sound();
    EXPECT_TRUE(ids_played().empty());
    EXPECT_EQ(ambient_cooldown, 5);
    EXPECT_EQ(random_state != before, c.draws);
  }
}

TEST_F(SoundTest, OutsidePlayTheTitleSoundKeepsPlaying) {
  struct outside_case {
    int16_t screen, game, zone;
  };
  // Each case leaves play in a different way: by the screen mode, by a negative zone number, or by
  // game mode 28.
  for (const outside_case& c : {outside_case{0, 0, 5}, outside_case{10, 0, -1}, outside_case{10, 28, 5}}) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen << " game " << c.game << " zone " << c.zone);
    screen_mode = c.screen;
    game_mode = c.game;
    party.current_zone_num = c.zone;
    stop_ambient_sounds();
    ptk_sound_log_clear();
    choose_ambient_sound();
    // The second call finds the title sound still playing and leaves it alone, so the log holds it
    // once.
    choose_ambient_sound();
    EXPECT_EQ(ids_played(), std::vector<int>{162});
  }
}

TEST_F(SoundTest, NoAmbienceOnTheWorldMapOrWhenSwitchedOff) {
  party.current_zone_num = 3;
  screen_mode = 20;
  choose_ambient_sound();
  screen_mode = 10;
  settings.background_sounds_off = 1;
  choose_ambient_sound();
  // The switch is still set here, so it silences the title sound as well as the zone ambience.
  screen_mode = 0;
  choose_ambient_sound();
  EXPECT_TRUE(sounds_played().empty());
}

TEST_F(SoundTest, AZoneNumberOutsideTheTableHasNoAmbience) {
  party.current_zone_num = 100;
  choose_ambient_sound();
  party.current_zone_num = 32767;
  choose_ambient_sound();
  EXPECT_TRUE(sounds_played().empty());
}

// The demo's own sound files: every start-up, effect, item and ambient sound
// the game plays by number decodes.
TEST_F(SoundTest, TheDemoSoundsAllDecode) {
  std::vector<int> ids;
  for (int id = 0; id < preloaded_sound_count; id++) ids.push_back(id);
  for (int id : {107, 110, 112, 113, 119, 125, 126, 140, 141, 142, 145, 150, 151, 152, 161, 162, 165,
                 170, 172, 173, 178, 192, 193, 194, 196, 197, 198, 199, 200, 213, 214, 215, 233, 234,
                 235, 236, 205, 207, 208, 209, 210, 211, 212, 216, 217, 218, 219, 220, 221, 222, 223,
                 224, 230, 231, 232, 247})
    ids.push_back(id);
  for (int id : ids) {
    char name[64];
    std::snprintf(name, sizeof name, "Kestrival 5 Files\\Kestrival 5 Sounds\\SND%d.ogg", id);
    ptk_sound* sound = ptk_sound_construct();
    // Loaded straight through the platform, because play_sound stays silent about a missing file
    // and would hide the failure.
    EXPECT_TRUE(ptk_sound_load(sound, ptk_make_file_path(name), 100, false, 1)) << id;
    ptk_sound_delete(sound);
  }
}

// Only checks that the file can be opened; whether it decodes is left to the test above.
bool sound_file_made(int id) {
  std::string path = std::string(KV5_BUILD_DIR "/game/Kestrival 5 Files/Kestrival 5 Sounds/SND") +
                     std::to_string(id) + ".ogg";
  return std::ifstream(path).good();
}

// A sound the data names (0 or more, in the table) must have its file.
void expect_sound_made(int id, const char* what, int entry) {
  // A negative number in the data means that no sound is named, which is allowed.
  if (id < 0) return;
  EXPECT_TRUE(valid_sound_id(id)) << what << " " << entry << " names sound " << id;
  // An id outside the table has already failed above, so it is not reported a second time for its
  // file.
  if (valid_sound_id(id)) {
    EXPECT_TRUE(sound_file_made(id)) << what << " " << entry << " names sound " << id;
  }
}

TEST(SoundFiles, EveryItemKindHasItsSound) {
  construct_scen_library();
  // A reference into the library, so each change below is what get_item_sound sees through item
  // type 0.
  item_type_record& type = scen_library.item_types[0];
  item_record item;
  item.item_type = 0;
  for (int variety = 0; variety < 30; variety++)
    for (int protection : {0, 15, 25})
      for (int extra : {-1, 11, 12}) {
        type.it_variety = int16_t(variety);
        type.it_protection = int16_t(protection);
        type.it_extra_description = int16_t(extra);
        expect_sound_made(get_item_sound(item), "item variety", variety);
      }
  // Rebuilt because the loop overwrote item type 0 in the shared library.
  construct_scen_library();
}

TEST(SoundFiles, EverySoundTheDemoScenarioNamesIsMade) {
  char saved_folder[folder_path_length];
  // The folder is global, so it is saved here and put back at the end for the tests that follow.
  std::memcpy(saved_folder, game_files_folder, sizeof saved_folder);
  std::snprintf(game_files_folder, folder_path_length, "%s/", KV5_BUILD_DIR "/game/Kestrival 5 Files");
  construct_scen_library();
  construct_scen_library_2();
  forget_scenario_data();
  load_scenario_data();
  for (int n = 0; n < scen_type_count; n++) {
    const creature_type_record& c = scen_library.creature_types[n];
    // Entries still named "Unused" are empty places in the table, and their sound numbers are not
    // checked.
    if (std::strcmp(c.cr_name, "Unused") != 0) {
      expect_sound_made(c.cr_sound_when_slain, "creature", n);
      for (const attack_slot& a : c.cr_abil)
        if (a.abil_num >= 0) expect_sound_made(a.casting_sound, "creature", n);
    }
    const object_type_record& o = scen_library_2.object_types[n];
    if (std::strcmp(o.ob_name, "Unused") != 0) expect_sound_made(o.ob_sound_when_slain, "object", n);
    const ability_type_record& a = scen_library_2.ability_types[n];
    if (std::strcmp(a.ab_name, "Unused") != 0) {
      expect_sound_made(a.ab_impact_sound, "ability", n);
      expect_sound_made(a.ab_ability_sound, "ability", n);
    }
    const sfx_type_record& e = scen_library_2.sfx_types[n];
    if (std::strcmp(e.sfx_name, "Unused") != 0) expect_sound_made(e.sfx_sfx_sound, "effect", n);
  }
  for (int n = 0; n < scen_item_type_count; n++) {
    if (std::strcmp(scen_library.item_types[n].it_name, "Unused") == 0) continue;
    item_record item;
    item.item_type = int16_t(n);
    // Items have their sound worked out by get_item_sound, so the result is checked here and not a
    // field of the type.
    expect_sound_made(get_item_sound(item), "item", n);
  }
  // Takes the demo's data out of the shared libraries again before the old folder is restored.
  construct_scen_library();
  construct_scen_library_2();
  forget_scenario_data();
  std::memcpy(game_files_folder, saved_folder, sizeof saved_folder);
}

}  // namespace
