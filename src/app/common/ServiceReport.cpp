/*
 * Shows the local services' record as two driver sections and, when the store has a folder, gives
 * the record a file there. The sections hold a handle, so once the services are gone they report
 * an empty array and 0.
 */
#include "app/common/ServiceReport.h"

#include <string>

#include "app/common/Driver.h"
#include "platform/core/Engine.h"
#include "platform/services/LocalServices.h"
#include "platform/services/ServiceRecord.h"
#include "scene/SceneParts.h"

namespace td {

Json AnalyticsEvents(const ServiceRecord& record) {
  Json out = Json::array();
  for (const Json& entry : record.Entries()) {
    // Calls such as initialising a service or its dependency check are not events.
    if (entry.contains("call")) continue;
    const auto service = entry.find("service");
    // Entries without a service, or with one other than these two, are left out; the rest keep
    // their recorded order.
    if (service != entry.end() && (*service == "event" || *service == "progression")) out.push_back(entry);
  }
  return out;
}

void InstallServiceReport(Engine& engine, const SceneParts& parts, Driver& driver) {
  Handle<LocalServices> services(parts.localServices);
  if (LocalServices* s = services.Get())
    if (std::string folder = StoreFolder(engine.Store()); !folder.empty())
      s->Record()->SetFile(folder + "/" + std::string(ServiceRecord::kFileName));
  driver.SetSection("analytics", [services] {
    const LocalServices* s = services.Get();
    return s ? AnalyticsEvents(*s->Record()) : Json::array();
  });
  driver.SetSection("reviewRequests", [services] {
    const LocalServices* s = services.Get();
    return Json(s ? s->Review()->RequestCount() : 0);
  });
}

}  // namespace td
