/*
 * Registers a callback that rereads the motion preference from the DataSO at each call; the DataSO
 * is held by reference and must outlive it.
 */
#include "app/common/SettingsReport.h"

#include "app/common/Driver.h"
#include "data/DataSO.h"

namespace td {

Json SettingsState(const DataSO& dataSO) {
  const MotionPreference& m = dataSO.Motion();
  return {{"reduceMotion", m.reduceSwitch}, {"systemReducesMotion", m.systemReduces}, {"motionReduced", m.Reduced()}};
}

void InstallSettingsReport(Driver& driver, const DataSO& dataSO) {
  driver.SetSection("settings", [&dataSO] { return SettingsState(dataSO); });
}

}  // namespace td
