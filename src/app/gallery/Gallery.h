#pragma once
// A scene that shows everything the renderer draws (behind `timesduel --gallery`): every
// primitive with blob shadows under a looping particle burst, a banner, and every kind of
// control in its states. The screenshot test looks for the places and colours named here.
#include "platform/core/Math.h"
#include "ui/Theme.h"

namespace td {
class Engine;
class Node;

// Returns the node under which the gallery lives.
Node* BuildGalleryScene(Engine& engine);

namespace gallery {

// Canvas points here are measured from the canvas's top-left corner, y down, in the 1080 x 1920
// reference pixels.
constexpr Color kPrimary = theme::kOrange;
constexpr Color kSecondary = theme::kTeal;
constexpr Color kPanel = theme::kNavy;
constexpr Color kBoxColor = Color::Hex(0xE8483C);
constexpr Color kSphereColor = Color::Hex(0x3D7BE8);
constexpr Color kSkyTop = Color::Hex(0x4F9BE6);
constexpr Color kSkyBottom = Color::Hex(0xD6ECFF);
constexpr Color kFlagLeft = Color::Hex(0x2454C8);

// The four answer buttons: primary, secondary, one that cannot be pressed, one held down.
struct Box {
  float x, y, width, height;
  constexpr Vec2 Centre() const { return {x + width / 2, y + height / 2}; }
};
constexpr Box kPrimaryButton{30, 1120, 480, 220};
constexpr Box kSecondaryButton{570, 1120, 480, 220};
constexpr Box kDisabledButton{30, 1360, 480, 220};
constexpr Box kPressedButton{570, 1360, 480, 220};
// A label that starts with a capital I, for a probe into a known stroke.
constexpr Box kInputLabel{60, 1780, 240, 80};
constexpr float kInputLabelSize = 56;
// The task line over the 3D view, white with a dark outline.
constexpr Box kTaskLabel{0, 600, 1080, 130};
// A round badge filled clockwise from the top to kBadgeFill.
constexpr Box kBadge{760, 1770, 100, 100};
constexpr float kBadgeFill = 0.7f;
// A generated picture: three upright stripes.
constexpr Box kFlag{900, 1785, 140, 80};

// The camera and the two primitives the test projects into the picture.
constexpr Vec3 kCameraPosition{0, 3.4f, -12};
constexpr Vec3 kCameraTarget{0, 0.7f, 0};
constexpr float kCameraFieldOfView = 45;
constexpr Vec3 kBoxPosition{-2.2f, 0.45f, 0};  // a cube of side 0.9, square to the camera
constexpr float kBoxSize = 0.9f;
constexpr Vec3 kSpherePosition{-1.1f, 0.45f, 0};
constexpr float kSphereSize = 0.9f;

}  // namespace gallery
}  // namespace td
