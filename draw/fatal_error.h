// The fatal error kept for the message box at exit, and error lines for the
// message area.
#pragma once

// Starts as a one-character placeholder; a text is kept only while the one held
// is shorter than 5 characters, so the first fatal error wins.
extern char exit_error_text[256];

// set_fatal_error with reporting on.
void fatal_error(const char* text);
// With report on: keeps the text (first one wins) and sets quit_flag, so the main
// loop ends after its current step. The second text is not used.
void set_fatal_error(const char* text, bool report, const char* unused = nullptr);
// print_line in colour kind 1.
void print_error_line(const char* text);
