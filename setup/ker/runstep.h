// The counted steps of a run of Setup or Remove: each change to the disk or
// the registry is preceded by one, so that tests can cut a run off at any of
// them or hold it at a named point. Without a hook a step does nothing.
#pragma once

// Called at each step with its number (from 1 since the hook was set) and the
// name of the point.
using SetupStepHook = void (*)(int n, const char* point);
void SetSetupStepHook(SetupStepHook hook);
void SetupStep(const char* point);
