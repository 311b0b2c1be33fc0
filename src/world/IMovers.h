#pragma once
// What an environment moves, for whoever wants to see it (the driver's report, the route checks).
#include <vector>

namespace td {

class Node;

class IMovers {
 public:
  virtual ~IMovers() = default;
  // Every moving object of the environment, shown or not, in its fields' order.
  virtual void Movers(std::vector<const Node*>& out) const = 0;
};

}  // namespace td
