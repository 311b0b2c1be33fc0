/*
 * Builds the movers for the level traffic out of primitives: road vehicles, boats, aircraft,
 * trains, animals and a rover. Each builder makes one inactive root through Hidden, hangs its
 * parts below it and returns the root, which the traffic code keeps in its pools and parks on a
 * route. The front of each model points along +z, so a route's heading decides which way it faces.
 * Apart from the boat and the helicopter, the models stand with their lowest parts at about y 0,
 * so a route's height is the height of the ground, road or rail.
 */
#include "scene/world/WorldVehicles.h"

#include "platform/core/Node.h"
#include "scene/world/WorldKit.h"

namespace td::world {

using P = PrimitiveType;

namespace {
const Color kTyre = Color::Hex(0x1E2024);
const Color kGlass = Color::Hex(0x9FC6E0);

// The root is switched off before it gets parts, so a mover stays out of sight after the level is
// built, until something activates it.
Node* Hidden(Node* parent, const std::string& name) {
  Node* n = parent->AddChild(name);
  n->SetActive(false);
  return n;
}

// Adds two wheels for each z in axles, at -halfTrack and +halfTrack. A cylinder's y scale is half
// its length, so 0.12 gives a tyre 0.24 wide, and the roll of 90 lays its axis across the vehicle.
// Pass y equal to radius to make the tyres touch y 0.
void Wheels(Node* v, float halfTrack, float y, float radius, std::initializer_list<float> axles) {
  for (float z : axles)
    for (float x : {-halfTrack, halfTrack})
      Shape(v, "Wheel", P::Cylinder, {x, y, z}, {radius * 2, 0.12f, radius * 2}, kTyre, {0, 0, 90});
}
}  // namespace

Node* Car(Node* parent, const std::string& name, Color body, float scale) {
  Node* car = Hidden(parent, name);
  Node* v = car->AddChild("Body");
  // The scale sits on this child, so the root that gets parked and moved keeps its own scale.
  // Scaling is about y 0, so the wheels stay on the road at 1.2 as well.
  v->SetLocalScale({scale, scale, scale});
  Shape(v, "Chassis", P::Box, {0, 0.6f, 0}, {1.8f, 0.6f, 4}, body);
  Shape(v, "Cabin", P::Box, {0, 1.15f, -0.25f}, {1.6f, 0.55f, 2.1f}, body);
  Shape(v, "Windscreen", P::Box, {0, 1.15f, 0.81f}, {1.5f, 0.45f, 0.06f}, kGlass, {-20, 0, 0});
  // Slightly wider than the 1.6 cabin, so the glass stands 0.01 proud on each side; at equal width
  // the faces would coincide and flicker.
  Shape(v, "SideWindows", P::Box, {0, 1.17f, -0.3f}, {1.62f, 0.38f, 1.8f}, kGlass);
  Glow(v, "HeadLights", P::Box, {0, 0.62f, 2.01f}, {1.5f, 0.16f, 0.04f}, Color::Hex(0xFFF4C8));
  Glow(v, "TailLights", P::Box, {0, 0.66f, -2.01f}, {1.5f, 0.14f, 0.04f}, Color::Hex(0xE0262C));
  Wheels(v, 0.86f, 0.34f, 0.34f, {1.3f, -1.3f});
  return car;
}

// The origin is at the waterline: the hull runs from y -0.3 to 0.5, and the pier's lanes lie at
// the water's own height.
Node* Boat(Node* parent, const std::string& name, Color hull, Color cabin) {
  Node* boat = Hidden(parent, name);
  Shape(boat, "Hull", P::Box, {0, 0.1f, -0.3f}, {1.8f, 0.8f, 4.2f}, hull);
  // A square box turned by 45 degrees makes the pointed bow. Its diagonal, 1.27 * 1.414, is about
  // 1.8, the hull's width, so change both together.
  Shape(boat, "Bow", P::Box, {0, 0.1f, 1.9f}, {1.27f, 0.8f, 1.27f}, hull, {0, 45, 0});
  Shape(boat, "Deck", P::Box, {0, 0.52f, -0.2f}, {1.6f, 0.06f, 4.4f}, Color::Hex(0xE8DCC4));
  Shape(boat, "Cabin", P::Box, {0, 0.95f, -0.6f}, {1.2f, 0.8f, 1.6f}, cabin);
  Shape(boat, "CabinWindow", P::Box, {0, 1.05f, 0.21f}, {1.0f, 0.3f, 0.05f}, kGlass);
  Shape(boat, "Stripe", P::Box, {0, 0.25f, -0.3f}, {1.84f, 0.12f, 4.0f}, Color::Hex(0xF2F2F2));
  Shape(boat, "Wake", P::Box, {0, -0.28f, -3.1f}, {1.4f, 0.04f, 2.0f}, Color::Hex(0xDDEFFA));
  return boat;
}

Node* Airplane(Node* parent, const std::string& name) {
  Node* plane = Hidden(parent, name);
  const Color white = Color::Hex(0xF4F6F8), blue = Color::Hex(0x2E64B5);
  // The tail at the origin, the nose 3 ahead.
  Shape(plane, "Fuselage", P::Capsule, {0, 0.75f, 1.6f}, {0.55f, 1.45f, 0.55f}, white, {90, 0, 0});
  Shape(plane, "Wings", P::Box, {0, 0.62f, 1.5f}, {4.6f, 0.08f, 0.7f}, white);
  Shape(plane, "WingStripe", P::Box, {0, 0.67f, 1.5f}, {4.62f, 0.02f, 0.2f}, blue);
  Shape(plane, "Stabiliser", P::Box, {0, 0.85f, 0.35f}, {1.7f, 0.06f, 0.4f}, white);
  Shape(plane, "Fin", P::Box, {0, 1.3f, 0.3f}, {0.06f, 0.9f, 0.5f}, blue, {-15, 0, 0});
  Shape(plane, "Cockpit", P::Box, {0, 0.86f, 2.75f}, {0.36f, 0.14f, 0.2f}, kGlass, {-25, 0, 0});
  for (float x : {-1.0f, 1.0f})
    Shape(plane, "Engine", P::Cylinder, {x, 0.45f, 1.7f}, {0.26f, 0.25f, 0.26f}, Color::Hex(0xB8BEC6), {90, 0, 0});
  // The legs are centred at 0.2 and 0.4 tall, so they end at y 0.
  Shape(plane, "NoseGear", P::Box, {0, 0.2f, 2.6f}, {0.06f, 0.4f, 0.06f}, kTyre);
  for (float x : {-0.4f, 0.4f}) Shape(plane, "MainGear", P::Box, {x, 0.2f, 1.4f}, {0.08f, 0.4f, 0.08f}, kTyre);
  return plane;
}

Node* Train(Node* parent, const std::string& name, Color body, Color stripe) {
  Node* train = Hidden(parent, name);
  for (int i = 0; i < 3; ++i) {
    // Coach centres fall at 5.8, 0 and -5.8, the first in front. Coaches are 5.5 long, which
    // leaves gaps of 0.3, and the origin is the middle of the train.
    const float z = (1 - i) * 5.8f;
    const std::string coach = "Coach_" + std::to_string(i);
    Shape(train, coach, P::Box, {0, 1.45f, z}, {2.3f, 2.5f, 5.5f}, body);
    Shape(train, coach + "_Stripe", P::Box, {0, 1.0f, z}, {2.34f, 0.3f, 5.5f}, stripe);
    Shape(train, coach + "_Windows", P::Box, {0, 1.95f, z}, {2.34f, 0.6f, 4.6f}, kGlass);
    Shape(train, coach + "_Roof", P::Box, {0, 2.75f, z}, {2.1f, 0.12f, 5.3f}, Color::Hex(0x9AA0A8));
    // The bogies start at y 0, so the train rests on the rails when its route lies at rail height.
    Shape(train, coach + "_Bogies", P::Box, {0, 0.15f, z}, {1.6f, 0.3f, 4.6f}, Color::Hex(0x2A2C30));
  }
  Shape(train, "Nose", P::Box, {0, 1.2f, 8.85f}, {2.2f, 2.0f, 0.3f}, body, {-12, 0, 0});
  Shape(train, "FrontWindow", P::Box, {0, 2.0f, 8.66f}, {1.8f, 0.7f, 0.1f}, Color::Hex(0x24303C), {-12, 0, 0});
  Glow(train, "Lights", P::Box, {0, 0.7f, 9.02f}, {1.6f, 0.18f, 0.05f}, Color::Hex(0xFFF4C8));
  Shape(train, "Tail", P::Box, {0, 1.45f, -8.65f}, {2.2f, 2.3f, 0.1f}, stripe);
  return train;
}

Node* Animal(Node* parent, const std::string& name, AnimalKind kind) {
  Node* animal = Hidden(parent, name);
  struct Look {
    Vec3 body;
    float legLength, headSize;
    Color coat, head;
  };
  // The last branch is the pig, and it also catches any kind not tested before it, so a new kind
  // needs its own branch.
  const Look look = kind == AnimalKind::Dog   ? Look{{0.35f, 0.35f, 0.9f}, 0.35f, 0.32f, Color::Hex(0xB5763A), Color::Hex(0x8A5429)}
                    : kind == AnimalKind::Sheep ? Look{{0.8f, 0.7f, 1.1f}, 0.35f, 0.34f, Color::Hex(0xF3F1EA), Color::Hex(0x2B2B2B)}
                    : kind == AnimalKind::Cow   ? Look{{0.9f, 0.9f, 1.8f}, 0.6f, 0.45f, Color::Hex(0xF4F4F0), Color::Hex(0x2A2A2A)}
                                                : Look{{0.7f, 0.6f, 1.1f}, 0.25f, 0.4f, Color::Hex(0xF2A7A9), Color::Hex(0xE8939A)};
  // Puts the body's lowest point level with the leg tops and the feet at 0. For the cow that is
  // 0.6 + 0.9 / 2 = 1.05.
  const float bodyY = look.legLength + look.body.y / 2;
  Shape(animal, "Body", kind == AnimalKind::Sheep ? P::Sphere : P::Box, {0, bodyY, 0}, look.body, look.coat);
  // The head's centre is 0.4 of its size ahead of the body, but its half depth is 0.55, so it
  // sinks 0.15 of its size into a box body and leaves no gap.
  Shape(animal, "Head", P::Box, {0, bodyY + look.body.y * 0.35f, look.body.z / 2 + look.headSize * 0.4f},
        {look.headSize * 0.8f, look.headSize, look.headSize * 1.1f}, look.head);
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f})
      Shape(animal, "Leg", P::Box, {x * look.body.x * 0.32f, look.legLength / 2, z * look.body.z * 0.36f},
            {0.12f, look.legLength, 0.12f}, kind == AnimalKind::Sheep ? Color::Hex(0x2B2B2B) : look.head);
  if (kind == AnimalKind::Cow) {
    // Reaches x 0.475 against the cow's half width of 0.45, so only a thin slab shows on the
    // flank.
    Shape(animal, "Patch", P::Box, {0.3f, bodyY + 0.15f, -0.3f}, {0.35f, 0.5f, 0.7f}, Color::Hex(0x2A2A2A));
    Shape(animal, "Patch", P::Box, {-0.3f, bodyY + 0.05f, 0.4f}, {0.35f, 0.5f, 0.5f}, Color::Hex(0x2A2A2A));
  }
  if (kind == AnimalKind::Dog)
    Shape(animal, "Tail", P::Box, {0, bodyY + 0.2f, -0.55f}, {0.08f, 0.08f, 0.4f}, look.coat, {-40, 0, 0});
  return animal;
}

Node* Convoy(Node* parent, const std::string& name) {
  Node* convoy = Hidden(parent, name);
  const Color olive = Color::Hex(0x56612F), canvas = Color::Hex(0x7A7F4A);
  for (int i = 0; i < 3; ++i) {
    // The three trucks share one root and move as a rigid column, 5.6 apart, with the middle one
    // at the origin. Each is about 4.6 long, leaving roughly 1 between them.
    const float z = (1 - i) * 5.6f;
    const std::string truck = "Truck_" + std::to_string(i);
    Shape(convoy, truck + "_Cab", P::Box, {0, 1.2f, z + 1.6f}, {2.0f, 1.5f, 1.4f}, olive);
    Shape(convoy, truck + "_Windscreen", P::Box, {0, 1.55f, z + 2.31f}, {1.7f, 0.5f, 0.04f}, Color::Hex(0x33403F));
    Shape(convoy, truck + "_Bed", P::Box, {0, 0.75f, z - 0.7f}, {2.1f, 0.3f, 3.2f}, olive);
    Shape(convoy, truck + "_Canvas", P::Box, {0, 1.55f, z - 0.7f}, {2.0f, 1.4f, 3.1f}, canvas);
    // Wheels takes positions along the whole convoy, so each axle needs the truck's own z added.
    Wheels(convoy, 0.95f, 0.45f, 0.45f, {z + 1.6f, z - 0.3f, z - 1.6f});
  }
  return convoy;
}

// The origin lies inside the cabin and the skids hang to about -0.99, so a route gives the height
// of the body, not of the ground below it.
Node* Helicopter(Node* parent, const std::string& name) {
  Node* heli = Hidden(parent, name);
  const Color body = Color::Hex(0x4D5A2C);
  Shape(heli, "Cabin", P::Sphere, {0, 0, 0.3f}, {1.6f, 1.5f, 2.6f}, body);
  Shape(heli, "Canopy", P::Sphere, {0, 0.15f, 1.2f}, {1.2f, 0.9f, 1.0f}, kGlass);
  Shape(heli, "Boom", P::Cylinder, {0, 0.2f, -2.0f}, {0.35f, 1.4f, 0.35f}, body, {90, 0, 0});
  Shape(heli, "TailFin", P::Box, {0, 0.6f, -3.3f}, {0.08f, 0.9f, 0.5f}, body);
  Shape(heli, "TailRotor", P::Box, {0.12f, 0.6f, -3.35f}, {0.04f, 1.1f, 0.14f}, Color::Hex(0x2A2C30));
  Shape(heli, "Mast", P::Cylinder, {0, 0.85f, 0.3f}, {0.14f, 0.1f, 0.14f}, Color::Hex(0x2A2C30));
  // The two bars cross at the mast, 90 degrees apart (20 and 110), and make four blades of 3.2
  // each.
  Shape(heli, "Rotor_0", P::Box, {0, 0.98f, 0.3f}, {6.4f, 0.05f, 0.22f}, Color::Hex(0x22252A), {0, 20, 0});
  Shape(heli, "Rotor_1", P::Box, {0, 0.98f, 0.3f}, {6.4f, 0.05f, 0.22f}, Color::Hex(0x22252A), {0, 110, 0});
  for (float x : {-0.6f, 0.6f}) Shape(heli, "Skid", P::Box, {x, -0.95f, 0.3f}, {0.08f, 0.08f, 2.6f}, Color::Hex(0x2A2C30));
  return heli;
}

Node* Rover(Node* parent, const std::string& name) {
  Node* rover = Hidden(parent, name);
  const Color white = Color::Hex(0xE8E6E0), gold = Color::Hex(0xC9A24A);
  Shape(rover, "Deck", P::Box, {0, 0.75f, 0}, {1.3f, 0.35f, 1.8f}, white);
  Shape(rover, "Foil", P::Box, {0, 0.55f, 0}, {1.1f, 0.12f, 1.6f}, gold);
  Shape(rover, "Mast", P::Cylinder, {0.3f, 1.3f, 0.6f}, {0.1f, 0.4f, 0.1f}, Color::Hex(0x8A8F99));
  Shape(rover, "Head", P::Box, {0.3f, 1.75f, 0.65f}, {0.4f, 0.25f, 0.25f}, white);
  Shape(rover, "Eye", P::Box, {0.3f, 1.75f, 0.79f}, {0.25f, 0.1f, 0.04f}, Color::Hex(0x24303C));
  Shape(rover, "Dish", P::Cylinder, {-0.35f, 1.15f, -0.4f}, {0.6f, 0.03f, 0.6f}, white, {30, 0, 0});
  // Lies just above the deck's top at 0.925 and ends at z 0.25, clear of the mast at 0.6.
  Shape(rover, "Panel", P::Box, {0, 0.96f, -0.25f}, {1.6f, 0.04f, 1.0f}, Color::Hex(0x2B3F6E));
  Wheels(rover, 0.72f, 0.25f, 0.25f, {0.7f, 0, -0.7f});
  return rover;
}

}  // namespace td::world
