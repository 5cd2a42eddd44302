// The meaning of the hall's coded parameters: fuel names and units, work classes
// with their energy ranges and permitted resultant temperatures, body postures.
#pragma once

// Each writes at most max - 1 characters and the terminating zero into buffer; a
// code outside its table gives the empty text.
void FuelName(char* buffer, int fuel, int max);
// The unit of a fuel amount; with markup the report's rich-text form ("m^3^").
void FuelUnit(char* buffer, int fuel, bool markup, int max);
void WorkClassName(char* buffer, int workClass, int max);
// The worker's energy output in W/m2 that defines the class.
void WorkClassEnergyRange(char* buffer, int workClass, int max);
void PostureName(char* buffer, int posture, int max);

// The permitted resultant temperature of a work class [deg C]; 10 to 24 for
// class 0 and any unknown class.
void PermittedOperativeTempRange(double* minimum, double* maximum, int workClass);
