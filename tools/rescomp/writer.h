// Writes the resources as a C++ source defining one ResModule.
#pragma once
#include <ostream>
#include <string>
#include "model.h"

void WriteModule(std::ostream& out, const Resources& res, const std::string& symbol, const std::string& name);
