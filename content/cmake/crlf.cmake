# cmake -DSRC=... -DDST=... -P crlf.cmake: copies a script with every line
# ended by CR LF, as the game's scripts are kept, whatever the editor left.
file(READ "${SRC}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${DST}" "${text}")
