# The interpreter benchmark runs the same loops in Lua 5.4 for comparison;
# only this benchmark links Lua.
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.4)
target_link_libraries(bench_interpreter PRIVATE PkgConfig::LUA)
