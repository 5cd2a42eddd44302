// The program's string table as the framework reads it.
#pragma once

// Loads string id into one shared buffer of 1024 bytes and returns it; at most
// max - 1 bytes are kept (max below 0 or above 1024 counts as 1024). An unknown
// id gives the empty text. The next call overwrites the buffer.
const char* LoadResString(int id, int max = -1);
