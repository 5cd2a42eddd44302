// The hall application's start-up: the exception report hook.
#pragma once

// Shows the message of the exception just taken (the scheme's report hook).
void ShowExceptionMessage();
