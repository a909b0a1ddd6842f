// The journal: up to 200 entries of ten texts each, on the heap.
#pragma once
#include <cstdint>

constexpr int journal_size = 200;
constexpr int journal_text_count = 10;

struct journal_entry_record {
  int16_t number = -1;  // own slot 0..199
  char* texts[journal_text_count] = {};  // owned copies of non-empty texts, or null
};

extern journal_entry_record* journal[journal_size];

void construct_journal();
// Nothing is added when an entry with equal texts 0-4 exists or the journal is full.
void add_journal_entry(const char* t0, const char* t1, const char* t2, const char* t3,
                       const char* t4, const char* t5, const char* t6, const char* t7,
                       const char* t8, const char* t9);
int16_t count_journal_entries();
void delete_journal_entry(int16_t slot);
void clear_journal();

void construct_journal_entry(journal_entry_record& entry);
void free_journal_entry_strings(journal_entry_record& entry);
void destroy_journal_entry(journal_entry_record* entry);
