#pragma once
// The animated background of a level (traffic, a passing plane). It sits on the level's own node.
namespace td {

class IEnvironment {
 public:
  virtual ~IEnvironment() = default;
  // True starts the animation from its initial state, stopping whatever of it was running; false
  // stops it.
  virtual void Set(bool _set) = 0;
};

}  // namespace td
