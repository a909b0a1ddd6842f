/*
 * Holds the rules of single items: what one is worth, weighs, does, sounds like and says in its
 * description, and how it reaches and leaves the ground. Most answers combine the item's own
 * charges, flags and augment with its type's row, found through type_of. place_item_in_zone copies
 * an item into a slot of ground_items and may start a bounce; update_item_drop counts that down
 * one step per call and hands coins landing near the party to pick_up_coins. Changes of amount go
 * to the ledger, but place_item_in_zone notes only a junk item it overwrites, so its caller must
 * note a newly made item.
 */
#include "core/items.h"

#include <cstdio>
#include <cstring>

#include "core/blockage.h"
#include "core/geometry.h"
#include "core/item_ledger.h"
#include "core/item_pictures.h"
#include "core/numbers.h"
#include "core/party.h"
#include "core/scenario_library.h"
#include "core/text_tables.h"
#include "core/vision.h"
#include "draw/sound.h"
#include "ui/message_area.h"

// A slot is free when its item_type is negative, which is also how the array starts. Items are not
// moved to close gaps, so free slots can lie between used ones.
item_record ground_items[ground_item_count];

// Steps of 64 map units from the wanted point, roughly from near to far. The order matters: entry
// 0 is the point itself, which a scattered item skips, and the last entry is where items may pile
// up.
const int8_t drop_spots[drop_spot_count][2] = {
    {0, 0},   {1, 0},   {0, 1},   {-1, 0},  {0, -1}, {1, 1},   {-1, -1}, {1, -1},
    {-1, 1},  {2, 0},   {-2, 0},  {0, 2},   {0, -2}, {2, 1},   {2, -1},  {-2, 1},
    {-2, -1}, {1, 2},   {-1, 2},  {1, -2},  {-1, -2}, {2, 2},  {2, -2},  {-2, 2},
    {-2, -2}, {0, 3},   {3, 0},   {0, -3},  {-3, 0}, {3, 1},   {3, -1},  {-3, 1},
    {-3, -1}, {1, 3},   {-1, 3},  {1, -3},  {-1, -3}};

namespace {

constexpr int text_size = 256;

// An item type number comes from saved games and scripts: one outside the
// table reads as an unused type instead of past the table's end.
const item_type_record& type_of(const item_record& item) {
  // Static because callers get a reference that must outlive the call.
  static const item_type_record unused_type;
  if (item.item_type < 0 || item.item_type >= scen_item_type_count) return unused_type;
  return scen_library.item_types[item.item_type];
}

// Null for an empty slot, a type without an ability or an ability number outside the table, so
// callers must test the result.
const ability_type_record* ability_of(const item_record& item) {
  if (!item_exists(item)) return nullptr;
  int16_t a = type_of(item).it_ability;
  if (a < 0 || a >= scen_type_count) return nullptr;
  return &scen_library_2.ability_types[a];
}

int16_t variety_of(const item_record& item) { return type_of(item).it_variety; }

// Only blocking rectangles count: items may lie under creatures.
bool drop_box_free(const RECT& box) { return is_box_free(box, nullptr, 0); }

// The amount text of a bonus line: "+n" or "-n" with the magnitude.
void amount_text(char* out, int amount) {
  // The caller's buffer must hold 16 characters, enough for a sign, ten digits and the end mark.
  if (amount < 0)
    snprintf(out, 16, "-%d", -amount);
  else
    snprintf(out, 16, "+%d", amount);
}

// Indexed by variety 0-17. Neighbouring strings join into one entry and only a comma ends it, so a
// lost comma would shift all later varieties.
const char* const kind_paragraphs[18] = {
    "",
    "This is a cloak. It is worn over your armor and provides extra protection from enemy "
    "blows.",
    "This is a piece of chest armor. It provides solid protection from enemy blows but may "
    "slow you down.",
    "This is a weapon. It is wielded in your right hand and used to damage your foes.",
    "This is a shield. It is wielded in your left hand and provides good protection from enemy "
    "blows.",
    "This is a ring. It is worn on one of your fingers and might provide magical assistance. "
    "You can only use one magic ring at any one time.",
    "This is a sturdy pair of boots. They are worn on your feet and provide a little "
    "protection from enemy blows.",
    "This is a belt or girdle. Rivaduz and lifecrafters often enchant items like this. It can "
    "also provide a small amount of protection from damage.",
    "This item is worn on your hands. It can provide a small amount of protection from "
    "damage.",
    "This is a small object. It can be used and might do something useful.",
    "This is ammunition. When the correct sort of weapon runs out of ammo, this will "
    "automatically be used to recharge it.",
    "",  // variety 11 depends on the type, below
    "This is a missile weapon. It can be flung at your foes.",
    "This is a living tool, used to pick locks and work on machinery. The higher your "
    "Mechanics skill, the fewer tools are needed for a given task.",
    "This is money. Pick it up, and it will automatically be added to your cash reserves.",
    "This item does something unusual when used. It will disappear after being used several "
    "times.",
    "Necklaces and charms are worn around the neck and can have a variety of magical effects.",
    "Pants and greaves are worn on the legs and can provide protection from damage."};

const char* const charm_paragraph =
    "This is a charm. It has an effect on the one who carries it (usually beneficial). It will "
    "function as long as it's in your pack.";
const char* const trinket_paragraph =
    "This is a small object. While someone might pay you for it, it has no useful abilities "
    "of its own.";
const char* const enhancement_item_paragraph =
    "This is an item enhancement. To make a weapon or piece of armor stronger, combine it with "
    "this item in a magical forge.";

// Both tables are indexed by augment - 1. The same augment reads differently by variety: 2 is fire
// damage on a weapon and fire resistance on anything else.
const char* const weapon_enhancements[10] = {
    "Enhancement: Bonus to hit.",   "Enhancement: Fire damage.",  "Enhancement: Cold damage.",
    "Enhancement: Drips acid.",     "Enhancement: Curse target.", "Enhancement: Slow target.",
    "Enhancement: Faster blows.",   "Enhancement: More damage.",  "Enhancement: Drain life.",
    "Enhancement: Stronger blows."};
const char* const other_enhancements[10] = {
    "Enhancement: Avoid blows.",       "Enhancement: Resist fire.",
    "Enhancement: Resist cold.",       "Enhancement: Resist acid, poison.",
    "Enhancement: Bonus to hit.",      "Enhancement: Resist magic.",
    "Enhancement: Harder to hit.",     "Enhancement: Damage attacker.",
    "Enhancement: Stun Resist.",       "Enhancement: Resist effects."};

const char* const spores_text = "Emits spores when used. Spores might affect nearby objects.";

// Bonus texts of codes 200-217 with one "%s" for the amount; null for the
// codes that fall back to the statistic names.
const char* const bonus_formats[18] = {
    "%s melee damage protection.",        "%s to action points.",
    "%s%% to hit chance.",                "%s levels damage in combat.",
    "%s%% to Hostile Effect Resistance.", "%s%% to Energy Resistance.",
    "%s%% to Fire Resistance.",           "%s%% to Poison Resistance.",
    "%s%% to Acid Resistance.",           "%s damage to attacker.",
    "%s%% to Mind Effect Resistance.",    "%s%% to Stun Resistance.",
    "%s%% to Cold Resistance.",           "%s Damage Shield.",
    "%s%% to Energy Preservation.",       "%s to Stealth.",
    "%s damage to Undead, Constructs.",   "%s Vampiric Touch."};
const char* const enhancement_bonus_texts[10] = {
    "Item Enhancement: Blessing",     "Item Enhancement: Fire Essence",
    "Item Enhancement: Cold Essence", "Item Enhancement: Acid Infusion",
    "Item Enhancement: Curse Power",  "Item Enhancement: Magic Essence",
    "Item Enhancement: Speed",        "Item Enhancement: Spines",
    "Item Enhancement: Stability",    "Item Enhancement: Strong Blessing"};
// Creation bonus texts of codes 200-212.
const char* const pet_bonus_formats[13] = {
    "%s to creation armor.",
    "%s to creation action points.",
    "%s to creation attack skills.",
    "%s to creation damage in combat.",
    "%s%% to Hostile Effect Resistance of creations.",
    "%s%% to Energy Resistance of creations.",
    "%s%% to Fire Resistance of creations.",
    "%s%% to Poison Resistance of creations.",
    "%s%% to Acid Resistance of creations.",
    "%s damage to creation attacker.",
    "%s%% to Mind Effect Resistance of creations.",
    "%s%% to Stun Resistance of creations.",
    "%s%% to Cold Resistance of creations."};

void bonus_line(char* text, int code, int amount) {
  // Leaves the text untouched for an unused entry, so the caller must have cleared it first, as
  // get_item_description does.
  if (code < 0 || amount == 0) return;
  if (code == 100) {
    snprintf(text, text_size, "%s", spores_text);
    return;
  }
  // These lines show no number; the amount only has to differ from 0 for the line to appear.
  if (code >= 220 && code <= 229) {
    snprintf(text, text_size, "%s", enhancement_bonus_texts[code - 220]);
    return;
  }
  char s[16];
  // The to-hit bonus is stored in steps of five percent.
  amount_text(s, code == 202 ? amount * 5 : amount);
  // Code 202 with a stored amount of 3 was turned into "+15" above, and its format makes that
  // "+15% to hit chance."
  if (code >= 200 && code <= 217) {
    snprintf(text, text_size, bonus_formats[code - 200], s);
    return;
  }
  // Remaining codes name a statistic, whose text is in row code + 1, so code 0 reads row 1. The
  // call needs the leading :: because the parameter named text hides the function.
  char stat[text_row_width];
  ::text(stat, 3, code + 1);
  // A statistic name is a short row; a cut line is harmless.
  if (snprintf(text, text_size, "%s to %s.", s, stat) < 0) text[0] = 0;
}

// Works as bonus_line does, with two differences: code 202 is not multiplied by 5, so 3 shows as
// "+3", and codes 220-229 have no text of their own and fall through to the statistic names.
void pet_bonus_line(char* text, int code, int amount) {
  if (code < 0 || amount == 0) return;
  if (code == 100) {
    snprintf(text, text_size, "%s", spores_text);
    return;
  }
  char s[16];
  amount_text(s, amount);
  if (code >= 200 && code <= 212) {
    snprintf(text, text_size, pet_bonus_formats[code - 200], s);
    return;
  }
  char stat[text_row_width];
  ::text(stat, 3, code + 1);
  if (snprintf(text, text_size, "%s to %s of creations.", s, stat) < 0) text[0] = 0;
}

void ability_line(const item_record& item, char* text, size_t size) {
  const ability_type_record* ab = ability_of(item);
  if (ab == nullptr) return;
  const char* name = ab->ab_name;
  int level = type_of(item).it_level;
  int kind = ab->ab_abil_type;
  if (kind >= 0 && kind <= 3) {
    int per = ab->ab_effect_per_level;
    if (per == 1)
      snprintf(text, size, "%s - Base Damage %d. ", name, level);
    else
      snprintf(text, size, "%s - Base Damage %d-%d. ", name, level, level * per);
  } else if (kind == 10 || kind == 11 || (kind >= 21 && kind <= 24)) {
    int per = ab->ab_effect_per_level, base = ab->ab_effect_base;
    // A negative effect type means the ability works through its status effect, so the numbers
    // shown are taken from there.
    if (ab->ab_effect_type < 0) {
      per = ab->ab_status_effect_per_level;
      base = ab->ab_status_effect_base;
    }
    // With nothing per level only the base counts. Otherwise level 4, base 2 and 3 per level give
    // 4 + 2 = 6 up to 2 + 12 = 14, shown as "6-14".
    if (per == 0)
      snprintf(text, size, "%s - Effect %d. ", name, base);
    else if (per == 1)
      snprintf(text, size, "%s - Effect %d. ", name, level + base);
    else
      snprintf(text, size, "%s - Effect %d-%d. ", name, level + base, base + level * per);
  } else {
    snprintf(text, size, "%s. ", name);
  }
}

// The value held in 32 bits, before the 16-bit cut of get_item_value.
int32_t item_value_32(const item_record& item) {
  if (!item_exists(item)) return 0;
  int32_t v = type_of(item).it_value;
  // A weapon keeps its full value when empty and gains a sixth for each charge. The division comes
  // first and drops the remainder: value 100 with 5 charges is 100 + 5 x 16 = 180.
  if (variety_of(item) == item_variety_weapon) return v + int32_t(item.charges) * (v / 6);
  // Other items are worth their value times their charges; with none left they count as a single
  // one.
  if (item.charges > 0) return v * item.charges;
  return v;
}

bool is_junk_type(int t, int band) {
  // Both ends of a band belong to it. The order of the bands is the order in which junk is given
  // up.
  static const int16_t junk_bands[4][2] = {{190, 211}, {266, 283}, {400, 413}, {446, 461}};
  return t >= junk_bands[band][0] && t <= junk_bands[band][1];
}

// The slot that a full ground gives up for a new item: the first item of the
// first junk band that has one on the ground; -1 when none does.
int junk_slot() {
  // The bands are the outer loop, so an item of an earlier band in the last slot goes before one
  // of a later band in slot 0. Empty slots hold -1, which no band contains.
  for (int band = 0; band < 4; band++)
    for (int i = 0; i < ground_item_count; i++)
      if (is_junk_type(ground_items[i].item_type, band)) return i;
  return -1;
}

// Compares exact map points, so an item elsewhere in the same tile does not count. The ignored
// slot is the junk item about to be overwritten; -1 ignores none.
bool item_at_point(int x, int y, int ignored_slot) {
  for (int i = 0; i < ground_item_count; i++) {
    if (i == ignored_slot || !item_exists(ground_items[i])) continue;
    const location& p = ground_items[i].position.point;
    if (p.x == x && p.y == y) return true;
  }
  return false;
}

// Changes only the given bit, so the other flags and the bounce countdown in the same byte
// survive.
void set_flag(item_record& item, uint8_t bit, bool on) {
  if (on)
    item.flags = uint8_t(item.flags | bit);
  else
    item.flags = uint8_t(item.flags & ~bit);
}

}  // namespace

void construct_item(item_record& item) {
  item.item_type = -1;
  init_map_position(item.position);
  item.charges = 0;
  item.flags = 0;
  item.augment = 0;
}

void init_item(item_record& item, int type, bool property, int charges) {
  item.item_type = int16_t(type);
  // A negative type makes an empty slot and leaves the other fields as they were.
  if (type < 0) return;
  // Clears hidden, marked and the bounce as well. Position and augment are not touched, so a new
  // item needs construct_item first.
  item.flags = 0;
  set_item_property(item, property);
  // Zero or less asks for the number of charges the type starts with.
  item.charges = charges > 0 ? int16_t(charges) : type_of(item).it_charges;
}

// Tests only the sign: a number past the end of the type table still counts as an item, and
// type_of deals with it.
bool item_exists(const item_record& item) { return item.item_type >= 0; }

// Empties the slot by its type alone; charges, flags and position stay behind. The ledger is not
// told, so a caller that must note the loss does so while type and amount can still be read.
void delete_item(item_record& item) {
  if (item_exists(item)) item.item_type = -1;
}

bool is_item_property(const item_record& item) { return item.flags & item_flag_property; }
bool is_item_hidden(const item_record& item) { return item.flags & item_flag_hidden; }
bool is_item_marked(const item_record& item) { return item.flags & item_flag_marked; }
void set_item_property(item_record& item, bool on) { set_flag(item, item_flag_property, on); }
void set_item_hidden(item_record& item, bool on) { set_flag(item, item_flag_hidden, on); }
void set_item_marked(item_record& item, bool on) { set_flag(item, item_flag_marked, on); }
int get_item_bounce(const item_record& item) { return item.flags >> item_bounce_shift; }

int16_t get_item_variety(const item_record& item) {
  // An empty slot gives -1 because 0 is a variety of its own.
  return item_exists(item) ? variety_of(item) : int16_t(-1);
}

int16_t get_item_ability(const item_record& item) {
  return item_exists(item) ? type_of(item).it_ability : int16_t(-1);
}

int16_t get_item_level(const item_record& item) {
  return item_exists(item) ? type_of(item).it_level : int16_t(0);
}

int16_t get_item_protection(const item_record& item) { return type_of(item).it_protection; }

void get_item_ability_type(const item_record& item, ability_type_record& out) {
  const ability_type_record* ab = ability_of(item);
  if (ab == nullptr) {
    // Only this field is set on failure, so callers must look at it before they read the rest of
    // the record.
    out.ab_abil_type = -1;
    return;
  }
  out = *ab;
}

// Tells whether charges count copies of the item rather than uses of a single one; weight and the
// ledger's amounts depend on it.
bool is_quantity_item(const item_record& item) {
  if (!item_exists(item)) return false;
  switch (variety_of(item)) {
    case item_variety_small_usable:
    case item_variety_ammunition:
    case item_variety_missile_weapon:
    case item_variety_living_tool:
      return true;
    case item_variety_charm:
      // A charm is counted only while it has charges; one without any stands for a single item.
      return item.charges > 0;
    default:
      return false;
  }
}

bool item_is_quantity_counted(const item_record& item) { return is_quantity_item(item); }

bool is_weapon_or_missile_weapon(const item_record& item) {
  int16_t v = get_item_variety(item);
  return v == item_variety_weapon || v == item_variety_missile_weapon;
}

// Asks about the type, so it stays true for an item that has used up its charges.
bool item_type_has_charges(const item_record& item) {
  return item_exists(item) && type_of(item).it_charges > 0;
}

// Writes as well as reads: the item is refilled to its type's starting charges, and that number is
// returned.
int16_t get_item_type_charges(item_record& item) {
  if (!item_exists(item)) return 0;
  item.charges = type_of(item).it_charges;
  return item.charges;
}

void drain_item_charge(item_record& item) {
  if (!item_exists(item) || item.charges <= 0) return;
  // Taken before the charge goes, because deletion wipes the type that the note needs. A counted
  // stack going from 5 to 4 notes -1; a single item going from 3 charges to 2 notes nothing until
  // it vanishes.
  const item_amount_before before = item_amount_now(item);
  item.charges--;
  // These weapons are recharged from ammunition and stay when empty.
  bool keeps = item.charges > 0 || (variety_of(item) == item_variety_weapon && item.item_type >= 90 &&
                                    item.item_type <= 94);
  if (!keeps) delete_item(item);
  note_item_amount_since(before, item, item_used);
}

bool is_item_usable(const item_record& item) {
  if (!item_exists(item)) return false;
  int16_t v = variety_of(item);
  // This variety is usable whatever its ability and charges, so it is settled before the tests
  // that would refuse it.
  if (v == item_variety_unusual) return true;
  const ability_type_record* ab = ability_of(item);
  if (ab == nullptr || ab->ab_abil_type < 0) return false;
  if (v == item_variety_ammunition || v == item_variety_weapon ||
      v == item_variety_missile_weapon)
    return false;
  return item.charges > 0;
}

// A dear stack is worth at most the 16-bit limit rather than wrapping to a
// negative value.
int16_t get_item_value(const item_record& item) {
  const int32_t v = item_value_32(item);
  return int16_t(v > INT16_MAX ? INT16_MAX : v < INT16_MIN ? INT16_MIN : v);
}

// For callers that need the full worth of a stack, without the 16-bit limit.
int32_t get_item_value_wide(const item_record& item) { return item_value_32(item); }

int16_t get_item_sell_value(const item_record& item) {
  if (!item_exists(item)) return 0;
  // Money sells for its number of coins, whatever the value of its type.
  if (variety_of(item) == item_variety_money) return item.charges;
  // The test is on the value of one piece, so a stack of things worth 10 sells for nothing however
  // large it is. Three charges of a non-weapon worth 20 sell for 60 / 4 = 15.
  if (type_of(item).it_value > 10) {
    const int32_t quarter = item_value_32(item) / 4;
    return int16_t(quarter > INT16_MAX ? INT16_MAX : quarter < INT16_MIN ? INT16_MIN : quarter);
  }
  return 0;
}

int16_t get_item_total_weight(const item_record& item) {
  if (!item_exists(item)) return 0;
  int32_t w = type_of(item).it_weight;
  // Only copies add weight; the charges of a single item weigh nothing.
  if (item_is_quantity_counted(item)) w *= item.charges;
  return int16_t(w);
}

int16_t get_item_stat_bonus(const item_record& item, int code) {
  if (!item_exists(item)) return 0;
  const item_type_record& t = type_of(item);
  int32_t sum = 0;
  // A type can name the same code in more than one of its four entries, and those amounts add up.
  for (int i = 0; i < 4; i++)
    if (t.it_stats_to_affect[i] == code) sum += t.it_stats_addition[i];
  return int16_t(sum);
}

int16_t get_item_pet_stat_bonus(const item_record& item, int code) {
  if (!item_exists(item)) return 0;
  const item_type_record& t = type_of(item);
  int32_t sum = 0;
  for (int i = 0; i < 4; i++)
    if (t.it_pet_stats_to_affect[i] == code) sum += t.it_pet_stats_addition[i];
  return int16_t(sum);
}

char* get_item_description(const item_record& item, char* text, int line) {
  // The buffer must hold 256 characters. It is cleared first, so an empty slot, an unknown line
  // number or a line with nothing to say gives an empty string.
  text[0] = 0;
  if (!item_exists(item)) return text;
  const item_type_record& t = type_of(item);
  int16_t variety = variety_of(item);
  switch (line) {
    case 0:
      snprintf(text, text_size, "%s", t.it_name);
      break;
    case 1: {
      // A name of 19 characters and two numbers: far inside 80.
      char ability[80] = "";
      ability_line(item, ability, sizeof ability);
      if (ability[0])
        snprintf(text, text_size, "%s (%sValue: %d)", t.it_name, ability,
                 get_item_sell_value(item));
      else if (t.it_protection > 0)
        snprintf(text, text_size, "%s (Protection: %d%%. Value: %d)", t.it_name,
                 t.it_protection, get_item_sell_value(item));
      else
        snprintf(text, text_size, "%s (Value: %d)", t.it_name, get_item_sell_value(item));
      break;
    }
    case 2:
      // This range of types is tested before the variety, whose usual paragraph would otherwise be
      // shown.
      if (item.item_type >= 385 && item.item_type <= 394)
        snprintf(text, text_size, "%s", enhancement_item_paragraph);
      else if (variety == item_variety_charm)
        snprintf(text, text_size, "%s", t.it_abil_work_in_pack ? charm_paragraph : trinket_paragraph);
      else if (variety >= 0 && variety < 18)
        snprintf(text, text_size, "%s", kind_paragraphs[variety]);
      break;
    case 9:
      if (t.it_protection > 0)
        snprintf(text, text_size, "Armor: +%d%%", t.it_protection);
      else if (t.it_protection < 0)
        snprintf(text, text_size, "Armor: -%d%%", -t.it_protection);
      break;
    case 10:
      ability_line(item, text, text_size);
      break;
    case 11:
    case 12:
    case 13:
    case 14:
      bonus_line(text, t.it_stats_to_affect[line - 11], t.it_stats_addition[line - 11]);
      break;
    case 15:
    case 16:
    case 17:
    case 18:
      pet_bonus_line(text, t.it_pet_stats_to_affect[line - 15], t.it_pet_stats_addition[line - 15]);
      break;
    case 20:
      // The check keeps the index within the ten texts; 0, for no enhancement, leaves the line
      // empty.
      if (item.augment >= 1 && item.augment <= 10)
        snprintf(text, text_size, "%s",
                 variety == item_variety_weapon ? weapon_enhancements[item.augment - 1]
                                                : other_enhancements[item.augment - 1]);
      break;
    default:
      break;
  }
  return text;
}

int16_t get_item_sound(const item_record& item) {
  if (!item_exists(item)) return -1;
  static const int16_t variety_sounds[18] = {126, 125, 213, 126, 233, 199, 198, 200, 235,
                                             234, 10,  10,  126, 10,  10,  10,  194, 196};
  const item_type_record& t = type_of(item);
  int16_t v = t.it_variety;
  // Varieties 18-29 (and any the data should never give) sound like small things.
  if (v < 0 || v >= 18) return 10;
  // Heavier chest armor sounds different: protection of 20 or more gives 215, 11-19 gives 214 and
  // less falls through to the table's 213. The higher limit has to be tested first.
  if (v == 2) {
    if (t.it_protection >= 20) return 215;
    if (t.it_protection >= 11) return 214;
  }
  if (v == item_variety_weapon && (t.it_extra_description == 11 || t.it_extra_description == 12))
    return 236;
  return variety_sounds[v];
}

void play_item_sound(const item_record& item) { play_sound(get_item_sound(item)); }

// Gives the lowest slot whose item lies on exactly this map point, hidden items included, or -1.
int16_t find_item_at_spot(int x, int y) {
  for (int i = 0; i < ground_item_count; i++) {
    const item_record& g = ground_items[i];
    if (item_exists(g) && g.position.point.x == x && g.position.point.y == y) return int16_t(i);
  }
  return -1;
}

bool place_item_in_zone(item_record item, int x, int y, int16_t* slot_out, bool scatter) {
  // The item is passed by value, so the caller's copy keeps its old position and flags. When the
  // result is false the ground is unchanged and slot_out is not written.
  if (item.item_type < 0) return false;
  location at{x, y};
  snap_location(at);
  if (!in_walking_boundary(at.x, at.y)) return false;

  int slot = -1;
  for (int i = 0; i < ground_item_count && slot < 0; i++)
    if (!item_exists(ground_items[i])) slot = i;
  // A full ground gives up a junk item, but only once the new item is sure to
  // find a spot, so a refused drop never costs an item.
  int junk = -1;
  if (slot < 0) {
    junk = junk_slot();
    if (junk < 0) return false;
    slot = junk;
  }

  bool hidden = is_item_hidden(item);
  int spot = -1;
  for (int s = scatter ? 1 : 0; s < drop_spot_count && spot < 0; s++) {
    int sx = at.x + drop_spots[s][0] * 64, sy = at.y + drop_spots[s][1] * 64;
    // A hidden item takes the first spot tried without looking for obstacles or other items.
    if (hidden) {
      spot = s;
      break;
    }
    RECT box{sx, sy, sx + 64, sy + 64};
    if (!drop_box_free(box)) continue;
    // A spot that already holds an item is passed over, except the last one, where items may share
    // a point. If that one is blocked too, the drop is refused.
    if (!item_at_point(sx, sy, junk) || s == drop_spot_count - 1) spot = s;
  }
  if (spot < 0) return false;

  item_record& g = ground_items[slot];
  // The old item must be noted before the next line overwrites it. Slot and junk are equal only
  // when the ground was full, since junk is -1 otherwise.
  if (slot == junk) note_item_unmade(g, item_junked);
  g = item;
  // Replaces the position that came along with the copied item.
  place_map_position(g.position, at.x + drop_spots[spot][0] * 64, at.y + drop_spots[spot][1] * 64,
                     64, 64, 32, 32);
  if (scatter) {
    // The random part keeps items scattered together from bouncing in step. The countdown is
    // merged in with OR, so the item must arrive with its bounce bits clear, as init_item leaves
    // them.
    int bounce = 31 - random_range(1, 0, 4);
    g.flags = uint8_t(g.flags | (bounce << item_bounce_shift));
  }
  // Comes last because the screen box depends on the position, the hidden flag and the bounce set
  // above.
  update_item_screen_rect(g);
  if (slot_out != nullptr) *slot_out = int16_t(slot);
  return true;
}

bool drop_new_item_at(int type, int x, int y, bool property, int charges) {
  item_record item;
  // Needed before init_item, which leaves position and augment alone.
  construct_item(item);
  init_item(item, type, property, charges);
  if (!place_item_in_zone(item, x, y, nullptr, false)) return false;
  // Noted only once the item is on the ground, so a refused drop does not count as an item made.
  note_item_made(item, item_given);
  return true;
}

void pick_up_coins(item_record& item) {
  // Held within the purse's limit before the lucky extra is rolled, so a huge
  // pile neither wraps negative nor rolls for ever.
  int32_t v = item_value_32(item);
  if (v < 0) v = 0;
  if (v > max_coins) v = max_coins;
  int32_t total = v + count_rolls_at_most(v, 20);
  // The extra can lift the total over the limit again, and the 16-bit casts below rely on this
  // second cut.
  if (total > max_coins) total = max_coins;
  play_sound(113);
  print_formatted("You get ", "", "", "", int16_t(total), " coins.");
  change_coins(int16_t(total));
  // Must come before the deletion, which would leave no type and an amount of 0 to note.
  note_item_unmade(item, item_turned_to_coins);
  delete_item(item);
}

void update_item_drop(item_record& item) {
  int bounce = get_item_bounce(item);
  // An item at rest is left alone, so coins already lying on the ground are not collected here
  // when the party walks up.
  if (bounce == 0) return;
  bounce--;
  // Coins are checked once, on the step where they land. If no party member is near enough, they
  // stay on the ground like any other item.
  if (bounce == 0 && get_item_variety(item) == item_variety_money &&
      distance_to_nearest_party_member(item.position.point.x, item.position.point.y) <= coin_pickup_distance) {
    pick_up_coins(item);
    // The slot is empty now, so the countdown is not written back.
    return;
  }
  // The mask keeps the property, hidden and marked bits: flags 249 hold bounce 31 and property,
  // and become 30 x 8 + 1 = 241. The screen box is not refreshed here; that is left to
  // update_item_screen_rect.
  item.flags = uint8_t((item.flags & 7) | (bounce << item_bounce_shift));
}
