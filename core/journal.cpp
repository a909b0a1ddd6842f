/*
 * Keeps the journal as a fixed table of owned heap entries in which a null pointer marks a free
 * slot. Adding copies the texts, so the caller's buffers need not outlive the call, and deleting
 * frees them with their entry and empties the slot for reuse. construct_journal only overwrites
 * the pointers without freeing them, so a filled table has to go through clear_journal instead.
 */
#include "core/journal.h"

#include <cstring>

journal_entry_record* journal[journal_size];

void construct_journal() {
  for (journal_entry_record*& slot : journal) slot = nullptr;
}

void construct_journal_entry(journal_entry_record& entry) {
  entry.number = -1;
  for (char*& text : entry.texts) text = nullptr;
}

void free_journal_entry_strings(journal_entry_record& entry) {
  for (char*& text : entry.texts) {
    delete[] text;
    text = nullptr;
  }
}

void destroy_journal_entry(journal_entry_record* entry) {
  if (entry == nullptr) return;
  // The entry has no destructor, so its texts must be freed before it.
  free_journal_entry_strings(*entry);
  delete entry;
}

static bool text_empty(const char* text) { return text == nullptr || text[0] == 0; }

// Absent and empty texts are equal to each other.
static bool texts_equal(const char* a, const char* b) {
  if (text_empty(a) || text_empty(b)) return text_empty(a) && text_empty(b);
  return std::strcmp(a, b) == 0;
}

void add_journal_entry(const char* t0, const char* t1, const char* t2, const char* t3,
                       const char* t4, const char* t5, const char* t6, const char* t7,
                       const char* t8, const char* t9) {
  const char* texts[journal_text_count] = {t0, t1, t2, t3, t4, t5, t6, t7, t8, t9};
  int free_slot = -1;
  for (int slot = 0; slot < journal_size; slot++) {
    journal_entry_record* entry = journal[slot];
    if (entry == nullptr) {
      // The scan goes on past a free slot, since an equal entry may sit in a later one.
      if (free_slot < 0) free_slot = slot;
      continue;
    }
    bool same = true;
    // Entries that differ only in texts 5-9 count as the same, and the stored one stays unchanged.
    for (int k = 0; k < 5 && same; k++) same = texts_equal(entry->texts[k], texts[k]);
    if (same) return;
  }
  if (free_slot < 0) return;
  journal_entry_record* entry = new journal_entry_record;
  construct_journal_entry(*entry);
  entry->number = static_cast<int16_t>(free_slot);
  for (int k = 0; k < journal_text_count; k++) {
    if (text_empty(texts[k])) continue;
    size_t length = std::strlen(texts[k]);
    entry->texts[k] = new char[length + 1];
    std::memcpy(entry->texts[k], texts[k], length + 1);
  }
  journal[free_slot] = entry;
}

int16_t count_journal_entries() {
  int16_t count = 0;
  for (journal_entry_record* entry : journal)
    if (entry != nullptr) count++;
  return count;
}

void delete_journal_entry(int16_t slot) {
  if (slot < 0 || slot >= journal_size || journal[slot] == nullptr) return;
  destroy_journal_entry(journal[slot]);
  journal[slot] = nullptr;
}

void clear_journal() {
  for (int16_t slot = 0; slot < journal_size; slot++) delete_journal_entry(slot);
}
