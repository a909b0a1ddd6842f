// Our interpreter against Lua 5.4 on the same three loops, side by side:
// counting with arithmetic and comparisons, flag reads and writes, and a
// loop of built-in calls. "ns_per_iteration" is the figure to compare (the
// goal: ours at most twice Lua's). Also: tokenizing a 200 KB script.
#include <benchmark/benchmark.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <cstdio>
#include <string>

#include "core/numbers.h"
#include "core/party.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "script/functions.h"
#include "script/interpreter.h"
#include "script/script_instance.h"
#include "script/tokenizer.h"
#include "ui/message_area.h"

namespace {

// These must equal the loop bounds written inside both script texts. They only divide the measured
// time, so a bound changed in one place alone gives a wrong figure without any error.
constexpr int counting_iterations = 4000;
constexpr int flag_iterations = 6000;
constexpr int call_iterations = 6000;

const char* counting_ours =
    "beginzonescript; short i, t; body; beginstate 0;\n"
    "i = 0; t = 0;\n"
    "while (i < 4000) {\n"
    "  t = t + i * 3 % 7;\n"
    "  if (t > 1000) { t = t - 1000; }\n"
    "  i = i + 1;\n"
    "}\n"
    "break;";
// Lua groups * and % from the left, so i = 5 adds (5 * 3) % 7 = 1. Each turn adds 0 to 6, so t
// reaches at most 1006 before 1000 is taken off. The variables are locals, which spares Lua a
// global lookup for each use.
const char* counting_lua =
    "function counting()\n"
    "  local i, t = 0, 0\n"
    "  while i < 4000 do\n"
    "    t = t + i * 3 % 7\n"
    "    if t > 1000 then t = t - 1000 end\n"
    "    i = i + 1\n"
    "  end\n"
    "  return t\n"
    "end";

// Each turn makes one flag read nested in one flag write, on the same flag, so every write depends
// on the one before it.
const char* flags_ours =
    "beginzonescript; short i; body; beginstate 0;\n"
    "i = 0;\n"
    "while (i < 6000) {\n"
    "  sf(1, 2, gf(1, 2) + 1);\n"
    "  i = i + 1;\n"
    "}\n"
    "break;";
const char* flags_lua =
    "function flags()\n"
    "  local i = 0\n"
    "  while i < 6000 do\n"
    "    sf(1, 2, gf(1, 2) + 1)\n"
    "    i = i + 1\n"
    "  end\n"
    "end";

// i % 130 keeps the creature index within 0 to 129, and the three results are added so that each
// call's value is used.
const char* calls_ours =
    "beginzonescript; short i, x; body; beginstate 0;\n"
    "i = 0;\n"
    "while (i < 6000) {\n"
    "  x = tick_difference(i, 5000) + char_ok(i % 130) + get_ran(1, 1, 6);\n"
    "  i = i + 1;\n"
    "}\n"
    "break;";
const char* calls_lua =
    "function calls()\n"
    "  local i, x = 0, 0\n"
    "  while i < 6000 do\n"
    "    x = tick_difference(i, 5000) + char_ok(i % 130) + get_ran(1, 1, 6)\n"
    "    i = i + 1\n"
    "  end\n"
    "  return x\n"
    "end";

// Both runners start from here, so the two interpreters see the same creatures, cleared flags and
// random seed. It runs once per benchmark call, not per timed run: flags and random state carry on
// from one run to the next.
void set_up_world() {
  for (creature_record& c : creatures) c = creature_record{};
  creatures[0].type = 0;
  creatures[0].attitude = 0;
  party = party_record{};
  seed_random(11);
}

// The host functions Lua calls are the same game operations our built-ins use.
int lua_gf(lua_State* L) {
  // luaL_checkinteger raises a Lua error for an argument that is no integer, which lua_pcall then
  // reports. The returned number is the count of results pushed on the stack.
  lua_pushinteger(L, get_sdf(static_cast<int16_t>(luaL_checkinteger(L, 1)),
                             static_cast<int16_t>(luaL_checkinteger(L, 2))));
  return 1;
}
int lua_sf(lua_State* L) {
  // The mask keeps the low byte, so a flag at 255 that is raised by one is written as 0.
  set_sdf(static_cast<int16_t>(luaL_checkinteger(L, 1)), static_cast<int16_t>(luaL_checkinteger(L, 2)),
          static_cast<int16_t>(luaL_checkinteger(L, 3) & 0xff));
  return 0;
}
int lua_tick_difference(lua_State* L) {
  lua_Integer a = luaL_checkinteger(L, 1), b = luaL_checkinteger(L, 2);
  // The clock wraps at 10000: from 4000 to 5000 is 1000, while from 5999 to 5000 is 10000 - 5999 +
  // 5000 = 9001. The calls loop takes both branches, as i passes 5000.
  lua_pushinteger(L, b >= a ? b - a : 10000 - a + b);
  return 1;
}
int lua_char_ok(lua_State* L) {
  // Pushed as 1 or 0 rather than as a boolean, because the script adds the result and Lua has no
  // arithmetic on booleans.
  lua_pushinteger(L, char_ok(static_cast<int>(luaL_checkinteger(L, 1))) ? 1 : 0);
  return 1;
}
int lua_get_ran(lua_State* L) {
  lua_pushinteger(L, random_range(static_cast<int>(luaL_checkinteger(L, 1)), static_cast<int>(luaL_checkinteger(L, 2)),
                                  static_cast<int>(luaL_checkinteger(L, 3))));
  return 1;
}

// The script is tokenized once, before the timed loop, so the figure covers running alone;
// bench_tokenize_200k times the tokenizer.
void run_ours(benchmark::State& state, const char* text, int iterations) {
  set_up_world();
  ai_script s;
  construct_ai_script(s);
  std::string source = text;
  if (!tokenize_script_text(s, script_kind_zone, "bench.txt", source.data(), static_cast<int32_t>(source.size()))) {
    state.SkipWithError("tokenizing failed");
    return;
  }
  for (auto _ : state) {
    run_zone_script(s);
    // Reading a variable back makes the script's result count as used, so the compiler cannot drop
    // the work.
    benchmark::DoNotOptimize(s.num_var_values[1]);
  }
  // Looked at after the loop, to keep the check out of the timing. An error turns the whole result
  // into a skip that shows the first message line.
  if (s.error_flag) state.SkipWithError(text_lines[0]);
  // The rate is script iterations per second, and inverting it gives seconds per iteration. With
  // 1000 runs of 4000 iterations in 0.2 s, that is 20 million a second, or 50 ns each, which the
  // console prints as 50n.
  state.counters["ns_per_iteration"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * iterations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  destroy_ai_script(s);
}

void run_lua(benchmark::State& state, const char* text, const char* function, int iterations) {
  set_up_world();
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  lua_register(L, "gf", lua_gf);
  lua_register(L, "sf", lua_sf);
  lua_register(L, "tick_difference", lua_tick_difference);
  lua_register(L, "char_ok", lua_char_ok);
  lua_register(L, "get_ran", lua_get_ran);
  // This only defines the global function; its loop first runs under lua_pcall below.
  if (luaL_dostring(L, text) != LUA_OK) {
    state.SkipWithError(lua_tostring(L, -1));
    lua_close(L);
    return;
  }
  for (auto _ : state) {
    // lua_pcall takes the function off the stack, so it has to be pushed again for each run. That
    // is one lookup against thousands of loop turns.
    lua_getglobal(L, function);
    // One result is asked for whatever the function returns; Lua fills in nil for flags(), which
    // returns nothing. The single pop therefore keeps the stack level for all three scripts.
    if (lua_pcall(L, 0, 1, 0) != LUA_OK) {
      state.SkipWithError(lua_tostring(L, -1));
      break;
    }
    lua_pop(L, 1);
  }
  state.counters["ns_per_iteration"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * iterations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  lua_close(L);
}

void bench_counting_ours(benchmark::State& state) { run_ours(state, counting_ours, counting_iterations); }
void bench_counting_lua(benchmark::State& state) { run_lua(state, counting_lua, "counting", counting_iterations); }
void bench_flags_ours(benchmark::State& state) { run_ours(state, flags_ours, flag_iterations); }
void bench_flags_lua(benchmark::State& state) { run_lua(state, flags_lua, "flags", flag_iterations); }
void bench_calls_ours(benchmark::State& state) { run_ours(state, calls_ours, call_iterations); }
void bench_calls_lua(benchmark::State& state) { run_lua(state, calls_lua, "calls", call_iterations); }

// About 200 KB of a creature script: declarations, states, loops, calls.
std::string large_script() {
  std::string text = "begincreaturescript;\r\nvariables;\r\nshort a, b = 3, c;\r\nlocation l = 1 2;\r\n"
                     "string s = \"name\";\r\nbody;\r\n";
  // The size is tested before each block, so the text ends at 204800 bytes or less than one block
  // beyond. At roughly 210 bytes a state that is about 960 states, some 480 of them with a
  // literal, which stays under the limit of 750.
  for (int state_number = 0; text.size() < 200 * 1024; ++state_number) {
    char call[64];
    // A literal in every other state: 750 is the most a script may hold.
    if (state_number % 2)
      std::snprintf(call, sizeof call, "print_str(\"Text number %d of this state.\")", state_number);
    else
      std::snprintf(call, sizeof call, "print_num(%d)", state_number);
    char block[512];
    std::snprintf(block, sizeof block,
                  "beginstate %d; // state %d\r\n"
                  "  if (get_sdf(%d, 3) == 1 && a < 10) {\r\n"
                  "    a = a + b * (c - 2) / 3;\r\n"
                  "    %s;\r\n"
                  "  } else {\r\n"
                  "    while (c < 5) { c = c + 1; }\r\n"
                  "  }\r\n"
                  "  set_state(%d);\r\n"
                  "break;\r\n",
                  state_number, state_number, state_number % 100, call, state_number + 1);
    text += block;
  }
  return text;
}

// Constructing and destroying the script are inside the timing, since each pass needs an empty
// one; building the text is not.
void bench_tokenize_200k(benchmark::State& state) {
  std::string text = large_script();
  clear_message_area();
  for (auto _ : state) {
    ai_script s;
    construct_ai_script(s);
    if (!tokenize_script_text(s, script_kind_creature, "big.txt", text.data(), static_cast<int32_t>(text.size())))
      state.SkipWithError("tokenizing failed");
    benchmark::DoNotOptimize(s.tokens);
    destroy_ai_script(s);
  }
  // Lets the library report bytes per second beside the time, so the figure still compares if the
  // script's length changes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

}  // namespace

BENCHMARK(bench_counting_ours);
BENCHMARK(bench_counting_lua);
BENCHMARK(bench_flags_ours);
BENCHMARK(bench_flags_lua);
BENCHMARK(bench_calls_ours);
BENCHMARK(bench_calls_lua);
BENCHMARK(bench_tokenize_200k)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
