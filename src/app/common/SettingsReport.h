#pragma once
// The driver's `settings` section: the switches kept apart from the save document, and what
// reduces motion now: {"reduceMotion": switch, "systemReducesMotion": ..., "motionReduced": ...}.
#include "platform/core/Json.h"

namespace td {

class DataSO;
class Driver;

Json SettingsState(const DataSO& dataSO);
void InstallSettingsReport(Driver& driver, const DataSO& dataSO);

}  // namespace td
