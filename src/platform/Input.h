#pragma once
// Pointer and key input, delivered to buttons and key bindings in the frame's input phase.
namespace td {

class Input {
 public:
  void Process() {}
};

}  // namespace td
