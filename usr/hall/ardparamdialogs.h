// The four dialogs over the hall's parameter record: heating period, building
// construction, heat sources and working conditions.
#pragma once

struct EmINFO;
struct TArdPeriodParams;
struct TArdInsulationParams;
struct TArdEnergyParams;
struct TArdHygieneParams;

// Each runs its dialog modally over the record and returns IDOK or IDCANCEL.
int RunPeriodDialog(TArdPeriodParams* params);
// infoObj gives the design outdoor temperature that the "Außen" buttons copy.
int RunInsulationDialog(TArdInsulationParams* params, EmINFO* infoObj);
int RunEnergyDialog(TArdEnergyParams* params);
int RunHygieneDialog(TArdHygieneParams* params);
