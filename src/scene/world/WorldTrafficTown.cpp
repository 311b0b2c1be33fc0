// The lanes of the town levels: cars on the street and on the roads beyond the roof, boats off
// the pier, and the trains through the station.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "scene/world/WorldKit.h"
#include "scene/world/WorldTraffic.h"
#include "scene/world/WorldVehicles.h"
#include "world/Pier.h"
#include "world/Roof.h"
#include "world/Station.h"
#include "world/Street.h"

namespace td::world {

namespace {
const Color kCarColors[] = {Color::Hex(0xD23A32), Color::Hex(0xF2C230), Color::Hex(0x2F6FB5), Color::Hex(0xECECEC),
                            Color::Hex(0x3E8E4E), Color::Hex(0xE8782A), Color::Hex(0x6A4C9C), Color::Hex(0x2E3138),
                            Color::Hex(0x5FB7C9)};

std::vector<Handle<Node>> Cars(Node* traffic, const std::string& prefix, int count, int firstColor, float scale = 1) {
  std::vector<Handle<Node>> pool;
  for (int i = 0; i < count; ++i)
    pool.emplace_back(Car(traffic, prefix + std::to_string(i), kCarColors[(firstColor + i) % 9], scale));
  return pool;
}

// A route group of routes side by side across the level, all one way.
Node* RouteGroup(Node* routes, const std::string& name, float fromX, float toX, float y, std::initializer_list<float> zs) {
  Node* group = Group(routes, name);
  int i = 0;
  for (float z : zs) Route(group, "Route_" + std::to_string(i++), {fromX, y, z}, {toX, y, z});
  return group;
}
void Park(const std::vector<Handle<Node>>& pool, const Node* routeOrGroup, bool group = true) {
  const Node* route = group && routeOrGroup ? routeOrGroup->Child(0) : routeOrGroup;
  for (const Handle<Node>& mover : pool) ParkAt(mover.Get(), route);
}
}  // namespace

void StreetTraffic(Node* level) {
  auto* street = level->AddComponent<Street>();
  Node* traffic = Group(level, "Traffic");
  Node* routes = Group(level, "Routes");
  street->minMoveSpd = 7;
  street->maxMoveSpd = 11;
  // The near lane drives to the right, the far lane to the left.
  street->cars_0 = Cars(traffic, "Car_0_", 3, 0);
  street->cars_1 = Cars(traffic, "Car_1_", 3, 3);
  street->lane_0 = RouteGroup(routes, "Lane_0", -11, 11, 0, {8.0f, 8.5f});
  street->lane_1 = RouteGroup(routes, "Lane_1", 12, -12, 0, {13.6f, 14.1f});
  Park(street->cars_0, street->lane_0.Get());
  Park(street->cars_1, street->lane_1.Get());
}

void RoofTraffic(Node* level) {
  auto* roof = level->AddComponent<Roof>();
  Node* traffic = Group(level, "Traffic");
  Node* routes = Group(level, "Routes");
  roof->minMoveSpd = 7;
  roof->maxMoveSpd = 11;
  // The three roads climb away over the city, all above the fighters' heads: each higher and
  // farther, alternating in direction.
  roof->cars_0 = Cars(traffic, "Car_0_", 2, 0, 1.2f);
  roof->cars_1 = Cars(traffic, "Car_1_", 2, 2, 1.2f);
  roof->cars_2 = Cars(traffic, "Car_2_", 2, 4, 1.2f);
  roof->road_0 = RouteGroup(routes, "Road_0", -14, 14, 3.8f, {21.2f, 22.8f});
  roof->road_1 = RouteGroup(routes, "Road_1", 17, -17, 5.0f, {31.2f, 32.8f});
  roof->road_2 = RouteGroup(routes, "Road_2", -21, 21, 7.5f, {43.2f, 44.8f});
  Park(roof->cars_0, roof->road_0.Get());
  Park(roof->cars_1, roof->road_1.Get());
  Park(roof->cars_2, roof->road_2.Get());
}

void PierTraffic(Node* level) {
  auto* pier = level->AddComponent<Pier>();
  Node* traffic = Group(level, "Traffic");
  Node* routes = Group(level, "Routes");
  pier->minMoveSpd = 2.5f;
  pier->maxMoveSpd = 4.5f;
  pier->boats_0 = {Boat(traffic, "Boat_0_0", Color::Hex(0xF2F2F2), Color::Hex(0x2F6FB5)),
                   Boat(traffic, "Boat_0_1", Color::Hex(0xD23A32), Color::Hex(0xF2F2F2))};
  pier->boats_1 = {Boat(traffic, "Boat_1_0", Color::Hex(0x2E3F66), Color::Hex(0xF2C230)),
                   Boat(traffic, "Boat_1_1", Color::Hex(0xF2C230), Color::Hex(0xF2F2F2))};
  pier->lane_0 = Route(routes, "Lane_0", {-13, -0.8f, 15}, {13, -0.8f, 15});
  pier->lane_1 = Route(routes, "Lane_1", {18, -0.8f, 26}, {-18, -0.8f, 26});
  Park(pier->boats_0, pier->lane_0.Get(), false);
  Park(pier->boats_1, pier->lane_1.Get(), false);
}

void StationTraffic(Node* level) {
  auto* station = level->AddComponent<Station>();
  Node* traffic = Group(level, "Traffic");
  Node* routes = Group(level, "Routes");
  station->spd = 12;
  station->period_s = 3;
  station->trains = {Train(traffic, "Train_0", Color::Hex(0xE9E4DA), Color::Hex(0xC8333A)),
                     Train(traffic, "Train_1", Color::Hex(0x2F5D8C), Color::Hex(0xF2C230))};
  // One track, used both ways; its rails are at -0.85.
  station->routes = {Route(routes, "Route_East", {-15, -0.85f, 8}, {15, -0.85f, 8}),
                     Route(routes, "Route_West", {15, -0.85f, 8}, {-15, -0.85f, 8})};
  Park(station->trains, station->routes[0].Get(), false);
}

}  // namespace td::world
