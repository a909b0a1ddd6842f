// Putting written files in place so that a crash, a full disk or a killed
// process at any moment leaves either the old file or the new one whole.
// Every step that changes the disk (creating a file for writing, writing,
// flushing, renaming, removing) passes one test-only fault point.
#pragma once
#include <cstdint>
#include <cstdio>

// Flushes a file written through stdio down to the disk and closes it; false
// when any of its bytes may not have got there. The file is closed either way.
bool platform_flush_and_close(FILE* file);
// Renames from over to, replacing it, and flushes the folder so that the
// rename itself lasts.
bool platform_replace_file(const char* from, const char* to);
// True when the file is gone afterwards (also when there was none).
bool platform_remove_file(const char* path);
bool platform_file_present(const char* path);

// One step that changes the disk; false when the fault point stops it.
bool platform_file_step();

// Tests only. After `steps` more steps, the next step fails; with
// `stop_there` every later one fails too, as though the program had been
// killed at that moment (nothing after it reaches the disk). -1 turns the
// fault point off.
void platform_set_file_fault(int32_t steps, bool stop_there);
// Steps taken since the fault point was last set.
int32_t platform_file_steps_taken();
