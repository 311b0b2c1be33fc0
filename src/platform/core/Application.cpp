/*
 * Reports TD_VERSION as the build defines it, else "0.0.0".
 */
#include "platform/core/Application.h"

#ifndef TD_VERSION
#define TD_VERSION "0.0.0"
#endif

namespace td {

const char* Application::Version() { return TD_VERSION; }

}  // namespace td
