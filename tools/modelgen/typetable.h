// The emitter type table: a tab-separated text file of one type a line after a
// line of column names; lines starting with "#" and empty lines are comments.
#pragma once
#include <string>
#include <vector>

#include "tools/modelgen/radiator.h"

// Reads and checks the table. On failure returns false with a message naming the
// file and line.
bool ReadTypeTable(const std::string& file, std::vector<EmitterType>& types, std::string& error);

// The checks a type must pass (name, dimensions, powers, fraction, temperature,
// text); an empty result when it passes.
std::string CheckType(const EmitterType& t);
