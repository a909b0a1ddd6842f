/*
 * Carries the program from entry to exit. WinMain starts the input log, start_up prepares state,
 * settings, sound and the window, run_main_loop steps the game until quit_flag is set, and
 * shut_down saves the settings and reports any kept error. A start-up that ends early skips both
 * the loop and shut_down, so start_up shows the error box itself.
 */
#include "core/startup.h"

#include <cstring>

#include "core/folders.h"
#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/numbers.h"
#include "core/program_kind.h"
#include "core/settings.h"
#include "draw/fatal_error.h"
#include "draw/pictures.h"
#include "draw/sound.h"
#include "platform/input_log.h"
#include "platform/ptk.h"
#include "platform/windows_calls.h"
#include "script/script_instances.h"
#include "ui/message_area.h"
#include "ui/window_slots.h"

void show_exit_error() {
  if (std::strlen(exit_error_text) <= 3) return;
  WCHAR wide[sizeof exit_error_text];
  // The size counts wide characters: wide has one element for each byte of the text, and -1
  // converts the end byte too.
  if (MultiByteToWideChar(CP_ACP, 0, exit_error_text, -1, wide, static_cast<int>(sizeof exit_error_text)) <= 0)
    return;
  MessageBoxW(nullptr, wide, L"Kestrival 5 Error", MB_SYSTEMMODAL);
}

bool start_up(HINSTANCE instance) {
  app_instance = instance;
  // Only the low 16 bits are used, read as signed: a tick count of 40000 seeds with -25536.
  seed_random(static_cast<int16_t>(GetTickCount() & 0xFFFF));
  OSVERSIONINFOW version;
  if (GetVersionExW(&version))
    windows_xp_or_later =
        version.dwMajorVersion > 5 || (version.dwMajorVersion == 5 && version.dwMinorVersion >= 1);
  clear_script_instance_tables();
  init_screen_windows();
  init_folders();
  init_settings();
  init_sound();
  create_game_window();
  if (quit_flag) {
    show_exit_error();
    return false;
  }
  clear_script_instance_tables();
  load_startup_resources();
  if (!directx_build && ptk_window_graphics_acceleration_failed(game_window) > 0) {
    print_line("Kestrival 5 was unable to initialize graphics acceleration.", message_warning);
    print_line("The game may play slowly. If you have problems, select Play In Fast", message_warning);
    print_line("Graphics Mode from the resolution window when you run the game.", message_warning);
  }
  return true;
}

void run_main_loop() {
  while (!quit_flag) {
    main_loop_step();
    // The step may have set quit_flag; testing it again keeps the exit from waiting for one more
    // deadline.
    if (!quit_flag) sleep_until_next_deadline();
  }
}

void save_settings_at_exit() {
  save_settings(&settings, false);
  set_system_volume(startup_system_volume);
}

void shut_down() {
  shut_down_sound();
  save_settings_at_exit();
  shut_down_interface();
  // This comes before show_exit_error so that ten or more failed loads are reported in the same
  // box.
  if (failed_pict_loads > 9)
    set_fatal_error(
        "Kestrival 5 was unable to load any of the graphics. The game is unable to locate the files on the hard "
        "drive. Note that Kestrival 5 is not compatible with case-sensitive hard drives or devices.",
        true);
  show_exit_error();
}

int WinMain(HINSTANCE instance) {
  // Before start-up reads the tick count: a replayed log sets the clock it seeds from.
  ptk_start_input_log_from_environment();
  if (start_up(instance)) {
    run_main_loop();
    shut_down();
  }
  return 0;
}
