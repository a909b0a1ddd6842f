// Not built yet: the party's operations; only the record and its Stuff Done Flags.
#include "core/party.h"

party_record party;

bool sdf_in_range(int16_t row, int16_t column) { return row >= 0 && row < sdf_rows && column >= 0 && column < sdf_columns; }

uint8_t get_sdf(int16_t row, int16_t column) { return sdf_in_range(row, column) ? party.stuff_done_flags[row][column] : 0; }

bool set_sdf(int16_t row, int16_t column, int16_t value) {
  if (!sdf_in_range(row, column)) return false;
  party.stuff_done_flags[row][column] = static_cast<uint8_t>(value);
  return true;
}
