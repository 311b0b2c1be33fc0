// The ten skins: each its own palette, build and accessory, so they tell apart at a glance.
#include <string>

#include "platform/core/Node.h"
#include "scene/fighters/FighterLook.h"

namespace td {

// Gives a skin its palette and build, then hangs the matching headgear and clothing on a figure's
// bones. LookOf and AddAccessory both fold the skin through Plain first, so a shadowed skin gets
// the shape of its plain one, and AddPart later decides whether the colours show or turn to
// silhouette. The figure needs its bones and body sizes filled in before AddAccessory runs,
// because the accessory functions read both to place and scale their parts. No state is kept
// between calls, so a second AddAccessory on the same figure would add the parts again.
Color Shade(Color c, float f) {
  // Each channel is capped at 1 on its own, so 0.9 at a factor of 1.35 gives 1 and not 1.215; a
  // bright colour can therefore shift in hue as it lightens. Only the top is capped, so factors
  // are meant to be zero or more.
  auto ch = [f](float v) { return v * f > 1 ? 1.0f : v * f; };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

namespace {

using P = PrimitiveType;

// Relies on the shadowed skins following the plain ones in the same order: with ten plain skins,
// number 13 folds to 3, while 0 to 9 stay as they are.
int Plain(SkinType skin) { return static_cast<int>(skin) % kPlainSkinCount; }

// Head parts sit around the head sphere's centre, a little above the neck.
Vec3 OnHead(const Figure& f, Vec3 offset) { return {offset.x, f.headSize * 0.48f + offset.y, offset.z}; }

// A skirt, coat tail or robe that swings with the legs: a band at the hips, then one panel on
// each thigh (and on each shin when it is long), so no leg ever passes through cloth. The band
// reaches up under the belt line, over the top of the hips, and each panel's top is tucked well
// into the band, so that no strip of trousers shows between cloth and band as the legs swing.
void LegPanels(const Figure& f, const char* name, float waist, float thighLength, float shinLength, float widen, Color colour) {
  // The hip joint is 0.04 below the pelvis, so at rest a panel's top is 0.03 above the pelvis,
  // 0.08 under the top of the band.
  constexpr float kBandTop = 0.11f, kTuck = 0.07f;  // above the pelvis and above the hip joint
  // No waist, no band. The top edge stays at kBandTop whatever the waist, and the bottom falls at
  // 0.04 - waist: for 0.12 the box is 0.19 high, centred at 0.015, and runs from 0.11 down to
  // -0.08.
  if (waist > 0)
    AddPart(f, f.pelvis, (std::string(name) + "Waist").c_str(), P::Box, {0, (kBandTop + 0.04f - waist) * 0.5f, 0},
            {f.torsoWidth * 1.06f, kBandTop - 0.04f + waist, f.torsoDepth * 1.12f}, colour);
  for (int s = 0; s < 2; ++s) {
    const float side = s == 0 ? -1.0f : 1.0f;
    const std::string lr = s == 0 ? "_L" : "_R";
    // Half the torso each, so the two panels together span the body; widen flares them in width
    // and depth alike.
    const float w = f.torsoWidth * 0.5f * widen;
    // The hem stays where it was, thighLength under a point just above the joint.
    const float hem = -thighLength + 0.02f;
    // The box spans from kTuck down to the hem: a thighLength of 0.5 puts the hem at -0.48, so it
    // is 0.55 high and centred at -0.205.
    AddPart(f, f.thigh[s], (std::string(name) + lr).c_str(), P::Box, {side * 0.015f, (kTuck + hem) * 0.5f, 0},
            {w, kTuck - hem, f.torsoDepth * 1.05f * widen}, colour);
    // A long robe needs this second piece on the shin so that it bends at the knee. It is 5% wider
    // than the thigh panel, which lets it close over that panel's lower end.
    if (shinLength > 0)
      AddPart(f, f.shin[s], (std::string(name) + "Hem" + lr).c_str(), P::Box, {side * 0.01f, -shinLength * 0.5f, 0},
              {w * 1.05f, shinLength, f.torsoDepth * 1.05f * widen}, colour);
  }
}

void BeretAndCoat(const Figure& f, const FighterLook& k) {
  AddPart(f, f.head, "Beret", P::Sphere, OnHead(f, {0.03f, 0.1f, -0.01f}), {0.3f, 0.08f, 0.3f}, k.accent, {0, 0, -14});
  AddPart(f, f.head, "BeretTab", P::Sphere, OnHead(f, {0.03f, 0.145f, 0}), {0.04f, 0.03f, 0.04f}, k.accent);
  // The hem falls at -0.48, a little past the knee at -0.43, yet the tail hangs from the thigh
  // alone because the shin length is 0.
  LegPanels(f, "CoatTail", 0.12f, 0.5f, 0, 1.02f, k.top);
  AddPart(f, f.spine, "CoatCollar", P::Box, {0, 0.5f, 0}, {f.torsoWidth * 0.9f, 0.07f, f.torsoDepth * 1.1f}, Shade(k.top, 0.8f));
  // The hair colour doubles as belt leather here, as this skin has no hair mesh. The belt spans
  // 0.025 to 0.075 above the spine bone and so meets the coat tail's band, whose top is at 0.03 in
  // the same space.
  AddPart(f, f.spine, "CoatBelt", P::Box, {0, 0.05f, 0}, {f.torsoWidth * 1.04f, 0.05f, f.torsoDepth * 1.08f}, k.hair);
}

void HelmetAndCamo(const Figure& f, const FighterLook& k) {
  AddPart(f, f.head, "Helmet", P::Sphere, OnHead(f, {0, 0.045f, -0.005f}), {f.headSize * 1.22f, f.headSize * 0.9f, f.headSize * 1.25f},
          k.accent);
  AddPart(f, f.head, "HelmetRim", P::Cylinder, OnHead(f, {0, 0.02f, 0}), {f.headSize * 1.3f, 0.012f, f.headSize * 1.3f}, Shade(k.accent, 0.85f));
  // The helmet leaves no hair to show, so the hair colour serves as the first camouflage colour;
  // the second is the jacket lightened by 35%.
  const Color patchA = k.hair, patchB = Shade(k.top, 1.35f);
  // The patches are sunk into the torso with only their faces proud of it: at a depth of 0.3 this
  // one reaches 0.153, against 0.15 for the torso. A smaller z would bury them.
  AddPart(f, f.spine, "Camo1", P::Box, {-0.06f, 0.36f, f.torsoDepth * 0.46f}, {0.12f, 0.09f, 0.03f}, patchA, {0, 0, 20});
  AddPart(f, f.spine, "Camo2", P::Box, {0.07f, 0.2f, f.torsoDepth * 0.47f}, {0.1f, 0.12f, 0.03f}, patchB, {0, 0, -15});
  AddPart(f, f.spine, "Camo3", P::Box, {0.02f, 0.3f, -f.torsoDepth * 0.46f}, {0.16f, 0.1f, 0.03f}, patchA, {0, 0, 10});
  for (int s = 0; s < 2; ++s) {
    const float side = s == 0 ? -1.0f : 1.0f;
    AddPart(f, f.thigh[s], s == 0 ? "Camo_L" : "Camo_R", P::Box, {side * 0.02f, -0.2f, f.limb * 0.6f}, {0.08f, 0.1f, 0.03f}, patchB);
  }
}

void BunAndSuit(const Figure& f, const FighterLook& k) {
  // Larger than the head but moved back, so the face stays clear: on a head of 0.29 the hair
  // reaches 0.128 forward and the face 0.145.
  AddPart(f, f.head, "Hair", P::Sphere, OnHead(f, {0, 0.035f, -0.02f}), {f.headSize * 1.06f, f.headSize * 0.92f, f.headSize * 1.02f},
          k.hair);
  AddPart(f, f.head, "Bun", P::Sphere, OnHead(f, {0, 0.1f, -0.12f}), {0.12f, 0.12f, 0.12f}, k.hair);
  AddPart(f, f.spine, "Shirt", P::Box, {0, 0.36f, f.torsoDepth * 0.45f}, {0.09f, 0.24f, 0.03f}, Color::Hex(0xF4F4F4));
  // Must end in front of the shirt or it vanishes: at a depth of 0.22 the tie's face is at about
  // 0.116 and the shirt's at 0.114.
  AddPart(f, f.spine, "Tie", P::Box, {0, 0.34f, f.torsoDepth * 0.48f}, {0.03f, 0.18f, 0.02f}, k.accent);
  LegPanels(f, "Skirt", 0.1f, 0.28f, 0, 1.0f, k.bottom);
}

void GreatHelmAndPlates(const Figure& f, const FighterLook& k) {
  AddPart(f, f.head, "GreatHelm", P::Cylinder, OnHead(f, {0, 0.01f, 0}), {f.headSize * 1.18f, f.headSize * 0.62f, f.headSize * 1.18f},
          k.accent);
  // The helm's radius is 0.59 of the head size, so a slit centred at 0.6 just breaks its surface.
  // Changing the helm's width means moving the slit too.
  AddPart(f, f.head, "Visor", P::Box, OnHead(f, {0, 0.03f, f.headSize * 0.6f}), {f.headSize * 0.8f, 0.022f, 0.02f}, Color::Hex(0x15171C));
  AddPart(f, f.head, "Crest", P::Box, OnHead(f, {0, 0.17f, 0}), {0.025f, 0.06f, f.headSize * 0.9f}, k.hair);
  AddPart(f, f.spine, "Breastplate", P::Box, {0, 0.32f, f.torsoDepth * 0.42f}, {f.torsoWidth * 0.95f, 0.34f, 0.07f}, k.accent);
  for (int s = 0; s < 2; ++s) {
    // Pauldrons and greaves hang from the limb bones, not the torso, so they follow each arm and
    // shin as it turns.
    AddPart(f, f.upperArm[s], s == 0 ? "Pauldron_L" : "Pauldron_R", P::Sphere, {0, -0.02f, 0}, {0.19f, 0.15f, 0.19f}, k.accent);
    AddPart(f, f.shin[s], s == 0 ? "Greave_L" : "Greave_R", P::Box, {0, -0.2f, f.limb * 0.35f}, {f.limb * 1.1f, 0.3f, 0.05f}, k.accent);
  }
}

void BandanaAndVest(const Figure& f, const FighterLook& k) {
  AddPart(f, f.head, "Bandana", P::Cylinder, OnHead(f, {0, 0.05f, 0}), {f.headSize * 1.05f, 0.035f, f.headSize * 1.05f}, k.accent);
  AddPart(f, f.head, "BandanaTop", P::Sphere, OnHead(f, {0, 0.07f, -0.005f}), {f.headSize * 1.02f, f.headSize * 0.7f, f.headSize * 1.02f},
          k.accent);
  AddPart(f, f.head, "BandanaKnot", P::Box, OnHead(f, {0, 0.05f, -f.headSize * 0.55f}), {0.05f, 0.05f, 0.05f}, k.accent);
  AddPart(f, f.head, "BandanaTail", P::Box, OnHead(f, {0.02f, -0.02f, -f.headSize * 0.58f}), {0.035f, 0.1f, 0.015f}, k.accent, {0, 0, 15});
  for (int s = 0; s < 2; ++s) {
    const float side = s == 0 ? -1.0f : 1.0f;
    // Each half starts 0.02 of the torso width from the middle, which leaves the vest open by
    // 0.016 on a torso of 0.4.
    AddPart(f, f.spine, s == 0 ? "Vest_L" : "Vest_R", P::Box, {side * f.torsoWidth * 0.27f, 0.3f, 0},
            {f.torsoWidth * 0.5f, 0.44f, f.torsoDepth * 1.1f}, k.top);
  }
}

void HornedHelmetAndBeard(const Figure& f, const FighterLook& k) {
  AddPart(f, f.head, "Helmet", P::Sphere, OnHead(f, {0, 0.05f, 0}), {f.headSize * 1.14f, f.headSize * 0.8f, f.headSize * 1.14f}, k.accent);
  AddPart(f, f.head, "HelmetBand", P::Cylinder, OnHead(f, {0, 0.03f, 0}), {f.headSize * 1.18f, 0.02f, f.headSize * 1.18f}, Shade(k.accent, 0.8f));
  for (int s = 0; s < 2; ++s) {
    const float side = s == 0 ? -1.0f : 1.0f;
    // The turn takes its sign from the side, so both horns lean outwards by 50 degrees.
    AddPart(f, f.head, s == 0 ? "Horn_L" : "Horn_R", P::Cone, OnHead(f, {side * f.headSize * 0.62f, 0.1f, 0}), {0.09f, 0.28f, 0.09f},
            Color::Hex(0xF2EAD8), {0, 0, -side * 50});
  }
  AddPart(f, f.head, "Beard", P::Sphere, OnHead(f, {0, -0.1f, f.headSize * 0.3f}), {0.19f, 0.2f, 0.13f}, k.hair);
  // Laid on its side by the 90 degree turn, so the y scale runs across the shoulders and the x
  // scale is the collar's thickness.
  AddPart(f, f.spine, "FurCollar", P::Capsule, {0, 0.5f, 0}, {0.11f, f.torsoWidth * 0.56f, f.torsoDepth * 1.2f}, Color::Hex(0x8A6A48),
          {0, 0, 90});
}

void Cape(const Figure& f, const FighterLook& k) {
  AddPart(f, f.head, "Hair", P::Sphere, OnHead(f, {0, 0.03f, -0.025f}), {f.headSize * 1.08f, f.headSize * 1.0f, f.headSize * 1.06f},
          k.hair);
  AddPart(f, f.head, "Ponytail", P::Capsule, OnHead(f, {0, -0.06f, -0.14f}), {0.07f, 0.09f, 0.07f}, k.hair, {20, 0, 0});
  // One stiff panel on the spine, so it does not bend with the legs. The 8 degree tilt brings its
  // top in towards the shoulders and carries the hem about 0.06 further back, away from the legs.
  AddPart(f, f.spine, "Cape", P::Box, {0, 0.1f, -f.torsoDepth * 0.55f - 0.02f}, {f.torsoWidth * 1.2f, 0.85f, 0.025f}, k.accent,
          {8, 0, 0});
  AddPart(f, f.spine, "Emblem", P::Box, {0, 0.38f, f.torsoDepth * 0.47f}, {0.11f, 0.09f, 0.02f}, Color::Hex(0xFFD23F), {0, 0, 45});
  AddPart(f, f.spine, "Belt", P::Box, {0, 0.05f, 0}, {f.torsoWidth * 1.02f, 0.05f, f.torsoDepth * 1.06f}, Color::Hex(0xFFD23F));
}

void Hood(const Figure& f, const FighterLook& k) {
  // Set back by 0.04 so that the larger sphere wraps the head but leaves the face open; centred on
  // the head, it would swallow the eyes.
  AddPart(f, f.head, "Hood", P::Sphere, OnHead(f, {0, 0.025f, -0.04f}), {f.headSize * 1.2f, f.headSize * 1.2f, f.headSize * 1.12f}, k.top);
  // Tipped 70 degrees backwards, so the cone trails behind the hood instead of standing up.
  AddPart(f, f.head, "HoodPoint", P::Cone, OnHead(f, {0, 0.06f, -0.19f}), {0.1f, 0.14f, 0.1f}, k.top, {-70, 0, 0});
  AddPart(f, f.head, "Mask", P::Box, OnHead(f, {0, -0.05f, f.headSize * 0.4f}), {f.headSize * 0.8f, 0.07f, 0.05f}, Shade(k.top, 0.7f));
  AddPart(f, f.spine, "Sash", P::Box, {0, 0.06f, 0}, {f.torsoWidth * 1.04f, 0.07f, f.torsoDepth * 1.08f}, k.accent);
  AddPart(f, f.spine, "SashTail", P::Box, {f.torsoWidth * 0.3f, -0.06f, f.torsoDepth * 0.5f}, {0.05f, 0.18f, 0.02f}, k.accent, {0, 0, 10});
}

void PointedHatAndRobe(const Figure& f, const FighterLook& k) {
  AddPart(f, f.head, "HatBrim", P::Cylinder, OnHead(f, {0, 0.09f, 0}), {0.4f, 0.012f, 0.4f}, k.top);
  AddPart(f, f.head, "Hat", P::Cone, OnHead(f, {0, 0.27f, -0.02f}), {0.24f, 0.36f, 0.24f}, k.top, {-10, 0, 0});
  AddPart(f, f.head, "HatStar", P::Sphere, OnHead(f, {0.05f, 0.2f, 0.09f}), {0.04f, 0.04f, 0.02f}, k.accent);
  AddPart(f, f.head, "Beard", P::Sphere, OnHead(f, {0, -0.12f, f.headSize * 0.32f}), {0.16f, 0.24f, 0.1f}, k.hair);
  // The thigh panel ends at -0.44, just past the knee at -0.43 where the shin panel begins, so the
  // two meet without a gap. The shin panel stops at 0.34 of the 0.43 shin and leaves the feet
  // free.
  LegPanels(f, "Robe", 0.14f, 0.46f, 0.34f, 1.12f, k.top);
  AddPart(f, f.spine, "RobeTrim", P::Box, {0, 0.05f, 0}, {f.torsoWidth * 1.06f, 0.06f, f.torsoDepth * 1.12f}, k.accent);
}

void KabutoAndSkirtPlates(const Figure& f, const FighterLook& k) {
  AddPart(f, f.head, "Kabuto", P::Sphere, OnHead(f, {0, 0.05f, 0}), {f.headSize * 1.16f, f.headSize * 0.84f, f.headSize * 1.16f}, k.top);
  AddPart(f, f.head, "NeckGuard", P::Cylinder, OnHead(f, {0, -0.01f, -0.02f}), {f.headSize * 1.45f, 0.03f, f.headSize * 1.4f}, k.top,
          {-12, 0, 0});
  for (int s = 0; s < 2; ++s) {
    const float side = s == 0 ? -1.0f : 1.0f;
    AddPart(f, f.head, s == 0 ? "Crest_L" : "Crest_R", P::Box, OnHead(f, {side * 0.05f, 0.16f, f.headSize * 0.45f}),
            {0.025f, 0.16f, 0.015f}, k.accent, {0, 0, -side * 28});
    AddPart(f, f.upperArm[s], s == 0 ? "Sode_L" : "Sode_R", P::Box, {side * 0.02f, -0.05f, 0}, {0.2f, 0.14f, 0.17f}, k.bottom);
    // The skirt plates hang from the thighs, front, outside and back, and swing with them.
    const std::string lr = s == 0 ? "_L" : "_R";
    AddPart(f, f.thigh[s], ("Kusazuri_F" + lr).c_str(), P::Box, {0, -0.12f, f.limb * 0.75f}, {f.torsoWidth * 0.46f, 0.26f, 0.04f}, k.bottom);
    AddPart(f, f.thigh[s], ("Kusazuri_S" + lr).c_str(), P::Box, {side * f.limb * 0.8f, -0.12f, 0}, {0.04f, 0.26f, f.torsoDepth * 0.8f},
            k.bottom);
    AddPart(f, f.thigh[s], ("Kusazuri_B" + lr).c_str(), P::Box, {0, -0.12f, -f.limb * 0.75f}, {f.torsoWidth * 0.46f, 0.26f, 0.04f}, k.bottom);
    // Thicker and slightly wider than the front plate, and centred just above its lower edge at
    // -0.25, so it wraps the edge.
    AddPart(f, f.thigh[s], ("KusazuriTrim" + lr).c_str(), P::Box, {0, -0.245f, f.limb * 0.77f}, {f.torsoWidth * 0.47f, 0.025f, 0.045f},
            k.accent);
  }
  // Reaches 0.04 below the pelvis, over the tops of the plates, which begin 0.03 below it.
  AddPart(f, f.pelvis, "KusazuriBelt", P::Box, {0, 0.0f, 0}, {f.torsoWidth * 1.06f, 0.08f, f.torsoDepth * 1.1f}, k.accent);
  AddPart(f, f.spine, "Do", P::Box, {0, 0.3f, f.torsoDepth * 0.42f}, {f.torsoWidth * 0.96f, 0.36f, 0.06f}, k.bottom);
}

}  // namespace

// The values are positional and follow FighterLook: build, skin, top, bottom, shoes, accent, hair.
// Accessories borrow colours freely, the knight's crest taking the hair colour for one, so a
// change here can recolour more than the part it is named for.
FighterLook LookOf(SkinType skin) {
  using B = FigureBuild;
  auto hex = [](unsigned v) { return Color::Hex(v); };
  switch (static_cast<SkinType>(Plain(skin))) {
    case SkinType::Sniper:
      return {B::Slim, hex(0xE8B894), hex(0xA88A5A), hex(0x4A4F3A), hex(0x2A2420), hex(0x2E6B3F), hex(0x1E1A16)};
    case SkinType::Soldier:
      return {B::Broad, hex(0xC98E66), hex(0x5E6B3A), hex(0x4F5A33), hex(0x2B2A22), hex(0x4B5A2E), hex(0x3A4222)};
    case SkinType::Secretary:
      return {B::Slim, hex(0xF2C8A8), hex(0x34466B), hex(0x2A3856), hex(0x9C1C30), hex(0xC22A44), hex(0x6B3A1E)};
    case SkinType::Knight:
      return {B::Broad, hex(0xE0B090), hex(0xD9DCE2), hex(0x5A5E66), hex(0x80868F), hex(0xC2C9D3), hex(0xD23A3A)};
    case SkinType::Bandit:
      return {B::Regular, hex(0xB07850), hex(0x6B3E1F), hex(0x2E3440), hex(0x3A2A1E), hex(0xD1242A), hex(0x1C1814)};
    case SkinType::Viking:
      return {B::Broad, hex(0xF0C8A0), hex(0x8A3B22), hex(0x6B5A40), hex(0x4A3A2A), hex(0x9AA0A8), hex(0xD9822B)};
    case SkinType::Supergirl:
      return {B::Slim, hex(0xF5CDB0), hex(0x2D5BD8), hex(0x2D5BD8), hex(0xE02431), hex(0xE02431), hex(0xF2D36B)};
    case SkinType::Assassin:
      return {B::Slim, hex(0xD0A07A), hex(0x2E2E38), hex(0x1F1F26), hex(0x111114), hex(0xA31D33), hex(0x101012)};
    case SkinType::Mage:
      return {B::Regular, hex(0xE6BFA0), hex(0x5B2D8C), hex(0x3E2466), hex(0x3A2A50), hex(0xFFD23F), hex(0xEDEDED)};
    case SkinType::Samurai:
      return {B::Broad, hex(0xE0B48C), hex(0xA3212B), hex(0x9A1F27), hex(0x2A2A3A), hex(0xD4AF37), hex(0x121214)};
    default: break;
  }
  // Reached only by a value with no case above; it gives the Regular build with default colours.
  return {};
}

// Needs the look that LookOf gave for the same skin, since each function expects its own palette.
// A skin without a case gets no accessory.
void AddAccessory(SkinType skin, const Figure& f, const FighterLook& look) {
  switch (static_cast<SkinType>(Plain(skin))) {
    case SkinType::Sniper: BeretAndCoat(f, look); break;
    case SkinType::Soldier: HelmetAndCamo(f, look); break;
    case SkinType::Secretary: BunAndSuit(f, look); break;
    case SkinType::Knight: GreatHelmAndPlates(f, look); break;
    case SkinType::Bandit: BandanaAndVest(f, look); break;
    case SkinType::Viking: HornedHelmetAndBeard(f, look); break;
    case SkinType::Supergirl: Cape(f, look); break;
    case SkinType::Assassin: Hood(f, look); break;
    case SkinType::Mage: PointedHatAndRobe(f, look); break;
    case SkinType::Samurai: KabutoAndSkirtPlates(f, look); break;
    default: break;
  }
}

}  // namespace td
