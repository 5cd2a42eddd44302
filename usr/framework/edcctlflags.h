// Control flags of the typed dialog controls, and the text comparison they share.
#pragma once
#include <cstdint>

enum : std::uint32_t {
  EDC_CfNOTRANSFER = 1,  // takes no part in the transfer and consumes no value of the record
  EDC_CfNOREAD = 2,      // shows the record's value but never writes it back
  EDC_CfCASE = 4,        // text comparisons respect case
  EDC_CfUNIQUE = 8,      // choice boxes: an entry with the same text and id is reused
};

// Whether two control texts match under the flags (StrMatch, ignoring case
// unless EDC_CfCASE).
bool EdcTextsMatch(const char* a, const char* b, std::uint32_t flags);
