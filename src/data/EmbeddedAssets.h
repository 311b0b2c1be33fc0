#pragma once
// The assets compiled into the game (td_embed_assets in src/CMakeLists.txt) reach Resources only
// once registered; this does it, and does no harm when called again.
namespace td {

namespace embedded {
void RegisterAll();  // generated with the embedded assets
}

inline void RegisterEmbeddedAssets() { embedded::RegisterAll(); }

}  // namespace td
