// The page reads its numbers (the save's, the configuration's, the driver's) through strtod; the
// link sends those calls here. The C library's own works in 128-bit long doubles and brings their
// arithmetic into the download with it; this one gives the same doubles.
#include "platform/core/DecimalText.h"

extern "C" double __wrap_strtod(const char* text, char** end) { return td::DecimalToDouble(text, end); }
