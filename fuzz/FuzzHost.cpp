/*
 * Starts the one game that the fuzz targets share and reports what they find wrong. Get builds the
 * host on its first call and returns the same one afterwards, so whatever one input changes is
 * still there for the next. A failed start ends in Broken, just as a failed check does.
 */
#include "FuzzHost.h"

#include <cstdio>
#include <cstdlib>

#include "platform/storage/KeyValueStore.h"
#include "platform/core/Log.h"

namespace td::fuzz {

Host& FuzzHost::Get(const std::string& saveDocument) {
  // Only the first call's saveDocument counts: the static is set once, and a later call gets this
  // same host whatever document it passes.
  static std::unique_ptr<Host> host = [&] {
    Options options;
    options.headless = true;
    options.seed = 1;
    options.seedGiven = true;
    std::string error;
    auto made = Host::Create(options, error, [&](LogStream&) {
      auto store = std::make_unique<MemoryStore>();
      // An empty document writes no key, so the game finds a store without a save, not one holding
      // an empty text.
      if (!saveDocument.empty()) store->SetString("saveSlotID", saveDocument);
      return std::unique_ptr<KeyValueStore>(std::move(store));
    });
    // Broken does not return, so a null host is never used below.
    if (!made) Broken("the game did not start: " + error);
    made->GetEngine().Log().SetEcho(nullptr);
    made->GetDriver().Execute("tick 3");
    return made;
  }();
  return *host;
}

const std::string& FuzzHost::WellPlayedSave() {
  static const std::string text =
      R"({"rank":4,"rankExp":274,"coins":1450,"gems":0,"difficultyType":5,"winCount":19,"loseCount":0,"min":1,"max":10,)"
      R"("boosterSaves":[{"BoosterType":0,"Level":0},{"BoosterType":1,"Level":0},{"BoosterType":2,"Level":0}],)"
      R"("rewardTime":{"value":134424905124474368},"currSkinType":0,"skinSaves":[{"SkinType":0,"IsOwned":true,"Exp":100},)"
      R"({"SkinType":1,"IsOwned":true,"Exp":100},{"SkinType":4,"IsOwned":true,"Exp":100},{"SkinType":2,"IsOwned":true,"Exp":100},)"
      R"({"SkinType":5,"IsOwned":true,"Exp":100},{"SkinType":3,"IsOwned":true,"Exp":100},{"SkinType":7,"IsOwned":true,"Exp":100},)"
      R"({"SkinType":9,"IsOwned":true,"Exp":100},{"SkinType":8,"IsOwned":false,"Exp":25},{"SkinType":6,"IsOwned":false,"Exp":0}],)"
      R"("tabs":[{"TabType":1,"Locked":true,"RankReq":0},{"TabType":2,"Locked":true,"RankReq":0},{"TabType":3,"Locked":false,"RankReq":0},)"
      R"({"TabType":4,"Locked":true,"RankReq":0},{"TabType":5,"Locked":true,"RankReq":0}],"isTutorialDone":true,)"
      R"("wasReviewRequested":true,"totalWinCount":29,"isBgmOn":false,"isSfxOn":false,"isVibroOn":false,"totalSessionCount":1,)"
      R"("battleStartedCount":30,"battleFinishedCount":29})";
  return text;
}

void FuzzHost::Broken(const std::string& why) {
  std::fprintf(stderr, "fuzz: %s\n", why.c_str());
  // Unlike exit, abort destroys no statics, so the kept game stays as it was at the failure.
  std::abort();
}

}  // namespace td::fuzz
