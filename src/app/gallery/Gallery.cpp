/*
 * Builds a demonstration scene in code, under one root node. The flag picture is registered first,
 * then the 3D half is made from primitives and particles, then the canvas with its controls.
 * Controls are placed from boxes in top-down canvas pixels, which InBox converts to offsets from
 * the parent's corner, and the interactive ones are registered by name. BuildUi ends by handing
 * the parts that move or react to the GalleryDemo component, which drives them once the scene
 * runs.
 */
#include "app/gallery/Gallery.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/graphics/BlobShadow.h"
#include "platform/graphics/Camera.h"
#include "platform/core/ControlRegistry.h"
#include "platform/core/Engine.h"
#include "platform/graphics/Lighting.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/core/Node.h"
#include "platform/graphics/ParticleLook.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/PicturePainter.h"
#include "platform/graphics/PictureRegistry.h"
#include "platform/anim/TextBanner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "app/gallery/GalleryDemo.h"
#include "scene/UiKit.h"

namespace td {

namespace {

using namespace gallery;

using namespace kit;

constexpr Color kTrack = Color::Hex(0x39456B);
// MakeFlag stores the picture under this key and the Flag image in BuildUi asks for it by the same
// key.
constexpr char kFlagPicture[] = "gallery/flag";
// The gallery's letters have the banners' edge, or none.
constexpr Edge kEdge{true, kBannerInk}, kNoEdge{false, kBannerInk};

// The box in the kit's terms, for a parent whose top-left corner lies at parentCorner, both in
// top-down canvas pixels.
constexpr At InBox(Box box, Vec2 parentCorner = {}) {
  // Boxes are given in whole-canvas pixels, so a child of the panel must subtract the panel's
  // corner: kPrimaryButton at (30, 1120) in the panel at (20, 1100) lands at (10, 20) inside it.
  return FromTopLeft({box.x - parentCorner.x, box.y - parentCorner.y}, {box.width, box.height});
}

// A primitive centred at position; with a shadow it stands on a node at ground level, as a
// figure stands on its feet.
MeshRenderer* Shape(Node* parent, const char* name, PrimitiveType type, Color colour, Vec3 position, Vec3 scale, bool shadow = true) {
  Node* n = parent->AddChild(name);
  if (shadow) {
    // The outer node stays at height 0 and unscaled for the shadow, while the "Mesh" child takes
    // the height and the scale. The renderer returned is then the child's, not that of the named
    // node.
    n->SetLocalPosition({position.x, 0, position.z});
    // The wider horizontal side sets the radius: a box of side 0.9 gets 0.62 * 0.9 = 0.558. The
    // absolute values keep a mirrored, negative scale from counting as small.
    n->AddComponent<BlobShadow>()->radius = 0.62f * std::max(std::fabs(scale.x), std::fabs(scale.z));
    n = n->AddChild("Mesh");
    position = {0, position.y, 0};
  }
  n->SetLocalPosition(position);
  n->SetLocalScale(scale);
  return n->AddComponent<MeshRenderer>(type, colour);
}

void Build3D(Node* root) {
  Node* cameraNode = root->AddChild("Camera");
  // The position must be set before LookAt, as the direction to the target depends on where the
  // camera stands.
  cameraNode->SetPosition(kCameraPosition);
  cameraNode->LookAt(kCameraTarget);
  auto* camera = cameraNode->AddComponent<Camera>();
  camera->SetFieldOfView(kCameraFieldOfView);
  camera->SetSkyColors(kSkyTop, kSkyBottom);
  root->AddChild("Light")->AddComponent<Lighting>();

  Node* world = root->AddChild("World");
  // The ground passes false for the shadow, so it is one plain node without a blob of its own.
  Shape(world, "Ground", PrimitiveType::Plane, Color::Hex(0x8FCB6B), {0, 0, 30}, {8, 1, 8}, false);
  Shape(world, "Box", PrimitiveType::Box, kBoxColor, kBoxPosition, Vec3::One() * kBoxSize);
  Shape(world, "Sphere", PrimitiveType::Sphere, kSphereColor, kSpherePosition, Vec3::One() * kSphereSize);
  Shape(world, "Capsule", PrimitiveType::Capsule, kYellow, {0, 0.75f, 0}, {0.75f, 0.75f, 0.75f});
  Shape(world, "Cylinder", PrimitiveType::Cylinder, Color::Hex(0x9B59D0), {1.1f, 0.5f, 0}, {0.85f, 0.5f, 0.85f});
  Shape(world, "Cone", PrimitiveType::Cone, kPrimary, {2.2f, 0.55f, 0}, {0.95f, 1.1f, 0.95f});
  // Behind the row: a shadowed skin's look (black with a rim), a see-through sphere, and a
  // mirrored box that must look like any other box.
  MeshRenderer* dark = Shape(world, "Shadowed", PrimitiveType::Capsule, Color::Black(), {-1.5f, 0.8f, 2.4f}, {0.8f, 0.8f, 0.8f});
  dark->rimLight = 0.55f;
  dark->rimColor = Color::Hex(0x9FC4FF);
  Shape(world, "Glass", PrimitiveType::Sphere, Color::Hex(0xFFFFFF, 0.45f), {0.2f, 0.7f, 2.4f}, {1.4f, 1.4f, 1.4f});
  Shape(world, "Mirrored", PrimitiveType::Box, kGreen, {1.8f, 0.5f, 2.6f}, {-1, 1, 1});

  Node* burst = world->AddChild("Burst");
  burst->SetLocalPosition({0, 2.4f, 0});
  // With the rate at 0, particles come only from the burst of 24. The longest lifetime, 1.1, is
  // shorter than the duration of 1.4, so one burst has died out before the loop starts the next.
  ParticleSettings stars;
  stars.duration = 1.4f;
  stars.looping = true;
  stars.playOnEnable = true;
  stars.maxParticles = 48;
  stars.burstCount = 24;
  stars.rateOverTime = 0;
  stars.startLifetime = {0.7f, 1.1f};
  stars.startSpeed = {1.6f, 2.6f};
  stars.startSize = {0.22f, 0.36f};
  stars.colorOverLifeEnd = Color{1, 0.8f, 0.2f, 0};
  stars.sizeOverLifeEnd = 0.5f;
  stars.gravity = {0, -3, 0};
  stars.spreadAngle = 70;
  stars.seed = 7;
  burst->AddComponent<ParticleSystem>(stars);
  burst->AddComponent<ParticleLook>()->shape = ParticleShape::Star;

  Node* sparks = burst->AddChild("Sparks");
  // The copy carries over the duration, looping, gravity, spread and limits of the stars, so
  // changing one of those above changes the sparks too; only the values set below differ.
  ParticleSettings s = stars;
  s.burstCount = 16;
  s.startSize = {0.12f, 0.18f};
  s.startSpeed = {2.6f, 3.8f};
  s.startColor = Color::Hex(0xFF6A3D);
  s.colorOverLifeEnd = Color{1, 0.3f, 0.1f, 0};
  s.seed = 11;
  sparks->AddComponent<ParticleSystem>(s);
  auto* look = sparks->AddComponent<ParticleLook>();
  look->shape = ParticleShape::Spark;
  look->additive = true;
}

// The three stripes are each 32 pixels wide and together fill the 96 by 64 picture. The star is
// painted last, over the white stripe, whose middle is (48, 32).
void MakeFlag() {
  Picture flag = Picture::Blank(96, 64);
  PicturePainter p(flag);
  p.FillRect({0, 0}, {32, 64}, kFlagLeft);
  p.FillRect({32, 0}, {64, 64}, kWhite);
  p.FillRect({64, 0}, {96, 64}, Color::Hex(0xE0323C));
  p.FillStar({48, 32}, 14, 6, 5, kYellow);
  PictureRegistry::Shared().Set(kFlagPicture, std::move(flag));
}

// The box is in canvas pixels and corner is the parent's top-left in the same pixels. The button
// does nothing yet: the caller registers it and sets its state.
Button* AnswerButton(Node* parent, const char* name, Box box, Vec2 corner, Color colour, const char* answer) {
  Node* n = Rect(parent, name, InBox(box, corner));
  Paint(n, colour, kCorner);
  auto* button = n->AddComponent<Button>();
  Write(Stretch(n, "Label"), answer, 72, kWhite, TextAlignment::MiddleCenter, kNoEdge);
  return button;
}

// The off look is the track with a knob at the left; the on look is a second, coloured track with
// its own knob at the right, stretched over the first. The toggle only has to show or hide that
// upper layer.
Toggle* Switch(Node* parent, const char* name, Box box, Vec2 corner, bool on, const char* words) {
  Node* n = Rect(parent, name, InBox(box, corner));
  Paint(n, kTrack, box.height / 2);
  auto* toggle = n->AddComponent<Toggle>();
  // The knob leaves 6 pixels on each side: a switch 128 by 64 has a knob of 52, at x 6 when off
  // and at 128 - 6 - 52 = 70 when on.
  const float knob = box.height - 12;
  Paint(Rect(n, "Knob", InBox({box.x + 6, box.y + 6, knob, knob}, {box.x, box.y})), kWhite, knob / 2);
  Node* graphic = Stretch(n, "On");
  Paint(graphic, kSecondary, box.height / 2);
  Paint(Rect(graphic, "Knob", InBox({box.x + box.width - 6 - knob, box.y + 6, knob, knob}, {box.x, box.y})), kWhite,
        knob / 2);
  toggle->SetGraphic(graphic);
  toggle->SetIsOnWithoutNotify(on);
  // The caption belongs to the parent, beside the switch and not inside it. For the music switch
  // it runs from 60 + 128 + 24 = 212 to 512, clear of the sound switch at 560.
  Write(Rect(parent, "Caption", InBox({box.x + box.width + 24, box.y, 300, box.height}, corner)), words, 44, kWhite,
        TextAlignment::MiddleLeft, kNoEdge);
  return toggle;
}

void BuildUi(Engine& engine, Node* root, GalleryDemo* demo) {
  Node* canvasNode = root->AddChild("Canvas");
  auto* canvas = canvasNode->AddComponent<Canvas>();
  ControlRegistry& controls = engine.Controls();

  Write(Rect(canvasNode, "Title", InBox({60, 40, 700, 80})), "GALLERY", 56, kWhite, TextAlignment::MiddleLeft, kEdge);
  Text* small = Write(Rect(canvasNode, "SmallPrint", InBox({60, 120, 960, 50})),
                      "Every primitive, every control and a burst", kSmall, kWhite, TextAlignment::MiddleLeft, kEdge);
  controls.Register(ControlName::Local("Gallery", "smallPrintTxt"), small);

  Node* bannerNode = Rect(canvasNode, "Banner", InBox({0, 200, 1080, 200}));
  Text* bannerText = Write(bannerNode, "FIGHT!", kBanner, kYellow, TextAlignment::MiddleCenter, kEdge);
  bannerText->font = "ExtraBold";
  auto* banner = bannerNode->AddComponent<TextBanner>(BannerTiming{0.35f, 1.8f, 0.4f});

  Write(Rect(canvasNode, "Task", InBox(kTaskLabel)), "7 × 8 = ?", 120, kWhite, TextAlignment::MiddleCenter, kEdge);

  const Box panelBox{20, 1100, 1040, 780};
  // Children of the panel are given this corner, which turns their canvas boxes into places inside
  // the panel.
  const Vec2 corner{panelBox.x, panelBox.y};
  Node* panel = Rect(canvasNode, "Panel", InBox(panelBox));
  Paint(panel, kPanel, kCorner);

  Button* primary = AnswerButton(panel, "Primary", kPrimaryButton, corner, kPrimary, "42");
  Button* secondary = AnswerButton(panel, "Secondary", kSecondaryButton, corner, kSecondary, "56");
  Button* disabled = AnswerButton(panel, "Disabled", kDisabledButton, corner, kPrimary, "63");
  disabled->interactable = false;
  Button* pressed = AnswerButton(panel, "Pressed", kPressedButton, corner, kSecondary, "72");
  controls.Register(ControlName::Local("Gallery", "primaryBtn"), primary);
  controls.Register(ControlName::Local("Gallery", "secondaryBtn"), secondary);
  controls.Register(ControlName::Local("Gallery", "disabledBtn"), disabled);
  controls.Register(ControlName::Local("Gallery", "pressedBtn"), pressed);

  controls.Register(ControlName::Local("Gallery", "musicTgl"),
                    Switch(panel, "Music", {60, 1600, 128, 64}, corner, true, "MUSIC"));
  controls.Register(ControlName::Local("Gallery", "soundTgl"),
                    Switch(panel, "Sound", {560, 1600, 128, 64}, corner, false, "SOUND"));

  const Box sliderBox{80, 1702, 920, 36};
  Node* sliderNode = Rect(panel, "Slider", InBox(sliderBox, corner));
  Paint(sliderNode, kTrack, 18);
  Node* fillArea = Stretch(sliderNode, "Fill");
  Paint(fillArea, kPrimary, 18);
  // Rides the bar's middle; the slider moves its anchors along.
  Node* handle = Rect(sliderNode, "Handle", {{0, 0.5f}, {0, 0}, {64, 64}});
  Paint(handle, kWhite, 32);
  auto* slider = sliderNode->AddComponent<Slider>();
  slider->SetFillRect(fillArea->GetComponent<RectTransform>());
  slider->SetHandleRect(handle->GetComponent<RectTransform>());
  // The slider already has its fill and handle here, and the value is set without telling
  // listeners. On the bar of 920 pixels, 0.65 is a length of 598.
  slider->SetValueWithoutNotify(0.65f);
  controls.Register(ControlName::Local("Gallery", "slider"), slider);

  Write(Rect(panel, "InputCaption", InBox(kInputLabel, corner)), "INPUT", kInputLabelSize, kWhite,
        TextAlignment::MiddleLeft, kNoEdge);
  Node* fieldNode = Rect(panel, "Field", InBox({320, 1780, 400, 80}, corner));
  Paint(fieldNode, kWhite, 16);
  auto* field = fieldNode->AddComponent<InputField>();
  field->contentType = ContentType::IntegerNumber;
  field->characterLimit = 6;
  Node* fieldText = Stretch(fieldNode, "Text");
  auto* fieldRect = fieldText->GetComponent<RectTransform>();
  // The offsets move the stretched text's edges inward, the right one by a negative amount, so a
  // field 400 wide leaves 352 for the text.
  fieldRect->SetOffsetMin({24, 0});
  fieldRect->SetOffsetMax({-24, 0});
  // The field gets its text component before its first text, and "-12" keeps to the integer type
  // and the limit of 6 set above.
  field->SetTextComponent(Write(fieldText, "", 56, kNavySolid, TextAlignment::MiddleLeft, kNoEdge));
  field->SetTextWithoutNotify("-12");
  controls.Register(ControlName::Local("Gallery", "field"), field);

  Node* badge = Rect(panel, "Badge", InBox(kBadge, corner));
  // Half the width as corner radius makes the square badge round. The sweep above it has the same
  // shape and covers 0.7 of the turn, so the navy shows through in the remaining 0.3.
  Paint(badge, kNavySolid, kBadge.width / 2);
  Image* sweep = Paint(Stretch(badge, "Sweep"), kPrimary, kBadge.width / 2);
  sweep->fillMethod = FillMethod::Radial;
  sweep->SetFillAmount(kBadgeFill);
  Paint(Rect(panel, "Flag", InBox(kFlag, corner)), kWhite, 12, kFlagPicture);

  // GalleryDemo uses these handles in Start and Update, so they must be set before Start runs;
  // with no canvas or held button it skips the held press.
  demo->field = field;
  demo->heldButton = pressed;
  // The demo wants y upwards while the boxes count downwards, so y is flipped. The pressed
  // button's centre is (810, 1470), which gives (960, 450) on the 1080 by 1920 canvas, still
  // inside the button, whose right edge is at 1050.
  demo->heldPoint = {kPressedButton.Centre().x + 150, kReferenceCanvasSize.y - kPressedButton.Centre().y};
  demo->canvas = canvas;
  demo->banner = banner;
  demo->countedButton = primary;
  // The small print doubles as the counter: the first press of the primary button replaces its
  // opening text.
  demo->counter = small;
}

}  // namespace

// The demo component is added before the things it drives exist, and BuildUi fills in its handles
// before this returns.
Node* BuildGalleryScene(Engine& engine) {
  MakeFlag();
  Node* root = engine.Root()->AddChild("Gallery");
  auto* demo = root->AddComponent<GalleryDemo>();
  Build3D(root);
  BuildUi(engine, root, demo);
  return root;
}

}  // namespace td
