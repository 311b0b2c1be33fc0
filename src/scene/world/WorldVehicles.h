#pragma once
// The moving objects of the levels, built from primitives. Each is one node that faces +z (the
// way it drives), its origin on the ground under its middle unless said otherwise; it starts
// hidden, since its environment shows it when it sets off.
#include <string>

#include "platform/core/Math.h"

namespace td {

class Node;

namespace world {

// About 4 long, 1.8 wide, 1.45 high.
Node* Car(Node* parent, const std::string& name, Color body, float scale = 1);
// A small motor boat, its origin at the waterline.
Node* Boat(Node* parent, const std::string& name, Color hull, Color cabin);
// A light airliner, 3 long, its origin under the tail so that it can leave the view whole.
Node* Airplane(Node* parent, const std::string& name);
// A train of three coaches, 17 long.
Node* Train(Node* parent, const std::string& name, Color body, Color stripe);
enum class AnimalKind { Dog, Sheep, Cow, Pig };
Node* Animal(Node* parent, const std::string& name, AnimalKind kind);
// Three army trucks in a line, one object, 16 long.
Node* Convoy(Node* parent, const std::string& name);
Node* Helicopter(Node* parent, const std::string& name);
Node* Rover(Node* parent, const std::string& name);

}  // namespace world
}  // namespace td
