// Reader of the resource source files in res/.
#pragma once
#include <string>
#include "model.h"

// Adds the statements of one file to res. False with "file:line: message" in
// error at the first fault.
bool ReadSource(const std::string& path, Resources& res, std::string& error);
