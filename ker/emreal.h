// Reading the numbers of the hall's records: a real that is not finite is a
// damaged record (XCDE_INVOLVED), so nothing read from a document is NaN or infinite.
#pragma once

class CdeMEDIUM;

// Guarded. The real item, or 0.0 with XCDE_INVOLVED pending when it is not finite.
double EmReadReal(CdeMEDIUM& s);
