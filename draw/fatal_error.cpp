/*
 * Keeps the first error text and raises quit_flag, while the caller runs on; a stored text under
 * five characters, like the initial one, is replaced.
 */
#include "draw/fatal_error.h"

#include <cstdio>
#include <cstring>

#include "core/main_loop.h"
#include "ui/message_area.h"

char exit_error_text[256] = "x";

void fatal_error(const char* text) { set_fatal_error(text, true); }

void set_fatal_error(const char* text, bool report, const char*) {
  if (!report) return;
  if (std::strlen(exit_error_text) < 5) std::snprintf(exit_error_text, sizeof exit_error_text, "%s", text);
  quit_flag = 1;
}

void print_error_line(const char* text) { print_line(text, message_warning); }
