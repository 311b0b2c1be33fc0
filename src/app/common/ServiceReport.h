#pragma once
// The local services as the driver reports them (`analytics`, `reviewRequests`), and their
// record kept as JSON lines in the data folder.
#include <string>

#include "platform/core/Json.h"

namespace td {

class Driver;
class Engine;
class KeyValueStore;
class ServiceRecord;
struct SceneParts;

// Every analytics event sent, in order, as the driver shows it.
Json AnalyticsEvents(const ServiceRecord& record);

// Adds the two sections and, where the store lives in a folder, points the record at a file
// there. Call before the scene starts, so the record holds everything from the first call on.
void InstallServiceReport(Engine& engine, const SceneParts& parts, Driver& driver);

// The folder the store keeps its file in, or empty where it has none (memory, the browser).
std::string StoreFolder(const KeyValueStore& store);

}  // namespace td
