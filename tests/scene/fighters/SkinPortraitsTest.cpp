// The collection's portraits: every skin its own picture, and every locked skin its own dark
// figure rather than one shared silhouette.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "platform/graphics/PictureRegistry.h"
#include "scene/fighters/FighterScene.h"

namespace td {
namespace {

const Picture& PictureOf(const std::string& name) {
  const auto* entry = PictureRegistry::Shared().Find(name);
  EXPECT_NE(entry, nullptr) << name;
  static const Picture none;
  return entry ? entry->picture : none;
}

// The share of pixels in which two pictures of one size differ visibly.
double Apart(const Picture& a, const Picture& b) {
  if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 0;
  size_t differ = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4) {
    int d = 0;
    for (size_t k = 0; k < 4; ++k) d += std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k]));
    if (d > 60) ++differ;
  }
  return double(differ) / double(a.rgba.size() / 4);
}

TEST(SkinPortraits, EverySkinAndEveryLockedSilhouetteReadsApartFromEveryOther) {
  testing::DataWorld w;
  RegisterSkinPortraits(*w.dataSO);
  const auto& skins = w.dataSO->SkinSprites();
  ASSERT_EQ(skins.size(), 10u);
  for (size_t i = 0; i < skins.size(); ++i) {
    for (size_t j = i + 1; j < skins.size(); ++j) {
      const std::string pair = std::string(EnumName(skins[i].SkinType)) + " and " + std::string(EnumName(skins[j].SkinType));
      EXPECT_GT(Apart(PictureOf(skins[i].Sprite_owned), PictureOf(skins[j].Sprite_owned)), 0.03) << pair;
      EXPECT_GT(Apart(PictureOf(skins[i].Sprite_locked), PictureOf(skins[j].Sprite_locked)), 0.01) << pair << ", locked";
    }
  }
}

TEST(SkinPortraits, ALockedPortraitIsDarkAllOverButForItsRim) {
  testing::DataWorld w;
  RegisterSkinPortraits(*w.dataSO);
  for (const SkinData& s : w.dataSO->SkinSprites()) {
    const Picture& p = PictureOf(s.Sprite_locked);
    int brightest = 0;
    for (size_t i = 0; i < p.rgba.size(); i += 4) brightest = std::max(brightest, int(p.rgba[i]) + p.rgba[i + 1] + p.rgba[i + 2]);
    // The rim's light blue is the lightest thing on it: none of the skin's own colours shows.
    EXPECT_LE(brightest, 0x8F + 0xA3 + 0xD9) << EnumName(s.SkinType);
  }
}

// Painted a band a frame, each portrait is the very picture painted at once.
TEST(SkinPortraits, PaintedInBandsTheyAreThePicturesOfOneGo) {
  testing::DataWorld w;
  PictureRegistry& registry = PictureRegistry::Shared();
  auto hashOf = [](const Picture& p) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : p.rgba) h = (h ^ b) * 1099511628211ull;
    return h;
  };
  std::vector<std::string> names;
  for (const SkinData& s : w.dataSO->SkinSprites()) names.insert(names.end(), {s.Sprite_owned, s.Sprite_locked});
  std::vector<uint64_t> once;
  for (const std::string& name : names) registry.Remove(name);
  RegisterSkinPortraits(*w.dataSO);
  for (const std::string& name : names) once.push_back(hashOf(PictureOf(name)));
  for (const std::string& name : names) registry.Remove(name);
  RegisterSkinPortraits(*w.dataSO);
  for (size_t i = 0; i < names.size(); ++i) {
    int slices = 0;
    for (registry.Want(names[i]); registry.Waiting(names[i]); ++slices) ASSERT_TRUE(registry.PaintSlice());
    EXPECT_GT(slices, 1) << names[i] << " is painted in bands";
    EXPECT_EQ(hashOf(PictureOf(names[i])), once[i]) << names[i];
  }
}

}  // namespace
}  // namespace td
