// Icon resources as Qt icons, inside the platform layer.
#pragma once
#include <QIcon>
#include "platform/resource.h"

// Every size of the resource, each image its own pixmap.
QIcon IconOf(const ResIcon& res);
