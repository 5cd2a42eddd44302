// The wizard's window on the platform: dialog 20000 of the program's resources.
#pragma once
#include <memory>
#include "setup/ker/wizard.h"

std::unique_ptr<WizWindow> MakeWizDialog();
