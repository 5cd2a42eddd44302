// The resource tables of Setup and Remove (generated from res/setup and res/remove).
#pragma once
#include "platform/resource.h"

extern const ResModule SetupResources;
extern const ResModule RemoveResources;
