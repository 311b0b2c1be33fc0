#pragma once
// The practice record as the driver's `state practice` shows it: every fact asked with its counts,
// times and state, today's tasks and the streak of days.
#include "platform/core/Json.h"

namespace td {

class DataSO;
class Driver;

Json PracticeState(const DataSO& dataSO);
void InstallPracticeReport(Driver& driver, const DataSO& dataSO);

}  // namespace td
