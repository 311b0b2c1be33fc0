// The movers of the open levels: the airplane taking off, the farm's animals, the army's convoy
// and helicopter, and the rover on Mars.
#include <cmath>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "scene/world/WorldKit.h"
#include "scene/world/WorldTraffic.h"
#include "scene/world/WorldVehicles.h"
#include "world/Airport.h"
#include "world/Farm.h"
#include "world/Mars.h"
#include "world/Military.h"

namespace td::world {

void AirportTraffic(Node* level) {
  auto* airport = level->AddComponent<Airport>();
  Node* traffic = Group(level, "Traffic");
  Node* routes = Group(level, "Routes");
  airport->airplane = Airplane(traffic, "Airplane");
  // Out of the hangar and off the right of the view, lifting as it goes. Short enough that the
  // accelerating plane ends below 12 units a second: at 60 frames a second it then steps no
  // more than 0.2 and cannot jump over its 0.1 arrival zone.
  airport->spd = 0.5f;
  airport->period_s = 3;
  // Out of the far hangar's door on the right, climbing steeply to the left into the cloud over
  // the player's side: it crosses the middle well over the fighters' heads, never behind their
  // fists. Short enough that the accelerating plane ends below 12 units a second: at 60 frames a
  // second it then steps no more than 0.2 and cannot jump over its 0.1 arrival zone.
  airport->spd = 0.5f;
  airport->period_s = 3;
  airport->route = Route(routes, "Route", {9, 0, 27}, {-3, 6.5f, 29});
  ParkAt(airport->airplane.Get(), airport->route.Get());
}

void FarmTraffic(Node* level) {
  auto* farm = level->AddComponent<Farm>();
  Node* traffic = Group(level, "Traffic");
  Node* routes = Group(level, "Routes");
  // The first is fastest, the second slower, the rest slowest.
  farm->animals = {Animal(traffic, "Dog", AnimalKind::Dog), Animal(traffic, "Sheep", AnimalKind::Sheep),
                   Animal(traffic, "Cow", AnimalKind::Cow), Animal(traffic, "Pig", AnimalKind::Pig)};
  farm->highSpd = 3.5f;
  farm->midSpd = 2;
  farm->lowSpd = 1.2f;
  farm->minPeriod_s = 1;
  farm->maxPeriod_s = 3;
  // Across the meadow behind the fence both ways, and out of the barn door.
  farm->routes = {Route(routes, "Meadow_East", {-9, 0, 10.8f}, {9, 0, 10.8f}),
                  Route(routes, "Meadow_West", {9, 0, 12.6f}, {-9, 0, 12.6f}),
                  Route(routes, "FromBarn", {6, 0, 16.2f}, {-8, 0, 10.2f})};
  for (const Handle<Node>& animal : farm->animals) ParkAt(animal.Get(), farm->routes[2].Get());
}

void MilitaryTraffic(Node* level) {
  auto* military = level->AddComponent<Military>();
  Node* traffic = Group(level, "Traffic");
  Node* routes = Group(level, "Routes");
  military->convoy = Convoy(traffic, "Convoy");
  military->convoyRoute = Route(routes, "ConvoyRoute", {-16, 0, 11.3f}, {16, 0, 11.3f});
  military->convoyMoveSpd = 4;
  military->convoyPeriod_s = 4;
  // Flown both ways: each end heads at the other.
  military->helicopter = Helicopter(traffic, "Helicopter");
  military->helicopterRoute = Route(routes, "HelicopterRoute", {-15, 4.5f, 22}, {15, 4.5f, 22});
  military->helicopterMoveSpd = 6;
  military->helicopterPeriod_s = 2;
  ParkAt(military->convoy.Get(), military->convoyRoute.Get());
  ParkAt(military->helicopter.Get(), military->helicopterRoute.Get());
}

void MarsTraffic(Node* level) {
  auto* mars = level->AddComponent<Mars>();
  Node* traffic = Group(level, "Traffic");
  mars->rover = Rover(traffic, "Rover");
  // The corners lie on the ground, at the rover's height; corner 0 faces the first corner it
  // drives to.
  Node* triangle = Group(level, "Triangle");
  const Vec3 corners[] = {{-3, 0, 11}, {3.5f, 0, 11.5f}, {0, 0, 17.5f}};
  for (int i = 0; i < 3; ++i) triangle->AddChild("Corner_" + std::to_string(i))->SetPosition(corners[i]);
  triangle->Child(0)->SetRotation(Quat::LookRotation(corners[2] - corners[0]));
  mars->route = triangle;
  ParkAt(mars->rover.Get(), triangle);
  mars->spd = 1.8f;
  mars->period_s = 2;
}

}  // namespace td::world
