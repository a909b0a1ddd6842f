/*
 * Joins message pieces into one line for the message area and marks a script as failed when the
 * interpreter reports an error in it.
 */
#include "script/script_messages.h"

#include <cstdio>

#include "script/script_instance.h"
#include "ui/message_area.h"

void script_message(const char* file_name, const char* text, const char* word, int32_t number,
                    const char* closing, int16_t colour) {
  char line[512];
  if (number >= 0)
    std::snprintf(line, sizeof line, "%s%s%s%d%s", file_name, text, word, static_cast<int>(number),
                  closing);
  else
    std::snprintf(line, sizeof line, "%s%s%s%s", file_name, text, word, closing);
  // For a shorter line this changes nothing, as its own NUL comes first.
  line[79] = 0;
  print_line(line, colour);
}

void script_error(ai_script& script, const char* text, int32_t number, const char* closing,
                  int16_t colour) {
  script_message(script.file_name, text, "", number, closing, colour);
  // Once this is set, run_in_state starts no further run.
  script.error_flag = 1;
}

void script_print(const char* text, int16_t colour) { print_line(text, colour); }
