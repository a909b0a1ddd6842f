// Script engine messages: one message-area line joined from pieces.
#pragma once
#include <cstdint>

struct ai_script;

// file name + text + word + number + closing, the number left out when it is
// negative, cut to 79 characters; colour kind 0 ordinary, 1 warning or error.
void script_message(const char* file_name, const char* text, const char* word, int32_t number,
                    const char* closing, int16_t colour);
// The interpreter's error line: instance file name, text, number, closing;
// sets the instance's error flag.
void script_error(ai_script& script, const char* text, int32_t number, const char* closing,
                  int16_t colour);
// A plain message line.
void script_print(const char* text, int16_t colour);
