// Plays whole battles headless with the bot on one data folder, restarting the game now and then,
// with random answers, retreats, app pauses, setting switches, range submissions and booster
// purchases; checks the battle invariants after every frame and the save after every restart, and
// that the memory in use does not grow from the 100th battle to the last, neither in the lobby
// after a battle nor between two sessions, when nothing of the game is alive.
//   td_soak BATTLES DATA_DIR [SEED]
// Exits 0 when all held, 1 with the faults listed, 2 on bad arguments. TD_SOAK_LEAK_BYTES=N makes
// the soak itself hold on to N more bytes after every battle: a leak planted to see it caught.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/common/Host.h"
#include "data/CSVReader.h"
#include "data/SaveDocument.h"
#include "platform/core/ControlRegistry.h"
#include "platform/storage/FileStore.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/Selectable.h"
#include "scenario/BattleInvariants.h"
#include "soak/MemoryInUse.h"

namespace td::soak {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kBattleLimit_s = 20 * 60;  // far beyond any battle: a stuck one trips it
constexpr int kMemoryFromBattle = 100;
const char* const kToggles[] = {"UI_SettingsPanel.sfxToggle", "UI_SettingsPanel.bgmToggle", "UI_SettingsPanel.vibroToggle"};
const char* const kBoosters[] = {"Booster[Health].btn", "Booster[Damage].btn", "Booster[Coins].btn"};
const char* const kRangeTexts[] = {"1", "5", "12", "40", "99", "100", "0", "-3", "250", "abc", "", " 7 ", "2147483648"};

size_t PlantedLeakBytes() {
  const char* n = std::getenv("TD_SOAK_LEAK_BYTES");
  return n ? std::strtoull(n, nullptr, 10) : 0;
}

// The memory in use at one kind of moment: the first time from the 100th battle on, and the last.
struct MemoryWatch {
  const char* moment;
  long from = -1, last = -1;

  void Take() {
    last = MemoryKiB();
    if (from < 0) from = last;
  }
  bool Grew() const { return from >= 0 && last > from + kMemory.slackKiB; }
  std::string Report() const {
    if (from < 0) return std::string("not measured ") + moment + " before battle " + std::to_string(kMemoryFromBattle);
    return std::to_string(from) + " KiB " + moment + " from battle " + std::to_string(kMemoryFromBattle) + " on, " +
           std::to_string(last) + " KiB at the last";
  }
};

class Soak {
 public:
  Soak(int battles, std::string folder, uint64_t seed)
      : battles_(battles), folder_(std::move(folder)), chaos_(seed), seed_(seed), leakBytes_(PlantedLeakBytes()) {}

  int Run() {
    while (finished_ < battles_ && faults_.empty()) Session();
    std::printf("soak: %d battles in %d sessions, %d retreats, %d app pauses, %d setting switches, %d range submissions, "
                "%d boosters bought; %d invariant breaks; %s %s; %s\n",
                finished_, sessions_, retreats_, pauses_, switches_, ranges_, boosters_, breaks_, kMemory.what,
                inLobby_.Report().c_str(), betweenSessions_.Report().c_str());
    for (const MemoryWatch* w : {&inLobby_, &betweenSessions_})
      if (w->Grew())
        Fault(std::string("the ") + kMemory.what + " " + w->moment + " grew by " + std::to_string(w->last - w->from) +
              " KiB, more than the " + std::to_string(kMemory.slackKiB) + " KiB allowed: " + w->Report());
    for (const std::string& f : faults_) std::printf("FAULT %s\n", f.c_str());
    return faults_.empty() ? 0 : 1;
  }

 private:
  void Fault(std::string what) { faults_.push_back("battle " + std::to_string(finished_ + 1) + ": " + std::move(what)); }

  // One start of the game: a few battles, then a quit; the save is checked before and after.
  void Session() {
    ++sessions_;
    Options options;
    options.headless = true;
    options.seed = seed_ * 7919 + static_cast<uint64_t>(sessions_);
    options.seedGiven = true;
    options.botGiven = true;
    options.botAccuracy = chaos_.Range(0.2f, 1.0f);
    options.botReaction_s = chaos_.Range(0.1f, 2.0f);
    std::string error;
    std::vector<std::string> problems;
    CSVReader::EnNames.clear();  // a process fills it once; each session here stands for a new process
    auto host = Host::Create(options, error, [&](LogStream& log) { return FileStore::Open(folder_, log); });
    if (!host) {
      Fault("the game did not start: " + error);
      return;
    }
    Engine& e = host->GetEngine();
    engine_ = &e;
    e.Log().SetEcho({});
    e.Log().Subscribe([&](const std::string& message, const std::string&, LogType type) {
      if (type == LogType::Error || type == LogType::Exception) problems.push_back(message);
    });
    auto* inv = e.Root()->AddChild("Invariants")->AddComponent<scenario::BattleInvariants>();
    inv->so = &host->GetDataSO();
    Driver& driver = host->GetDriver();
    auto frame = [&] {
      e.RunFrame(kFrame);
      inv->Check(e.Clock().time);
    };
    frame();
    if (!expectedSave_.empty()) {
      Data loaded = host->GetDataSO().Data();
      loaded.SetTotalSessionCount(loaded.TotalSessionCount() - 1);  // a start counts itself first
      if (SaveDocument::Write(loaded) != expectedSave_) Fault("the restarted game did not load the save it quit with");
    }

    const int sessionBattles = static_cast<int>(chaos_.Range(1, 25));
    for (int b = 0; b < sessionBattles && finished_ < battles_ && faults_.empty(); ++b) {
      Lobby(driver, frame);
      if (!Battle(host->GetDataSO(), driver, frame)) break;
      ++finished_;
      if (leakBytes_ > 0) plantedLeak_.emplace_back(leakBytes_, 'x');
      if (finished_ >= kMemoryFromBattle) inLobby_.Take();
    }
    for (const std::string& f : inv->faults) Fault(f);
    breaks_ += static_cast<int>(inv->faults.size());
    for (const std::string& p : problems) Fault("the game logged an error: " + p);

    driver.Execute("quit");
    expectedSave_ = SaveDocument::Write(host->GetDataSO().Data());
    host.reset();
    CheckStoredSave();
    if (finished_ >= kMemoryFromBattle) betweenSessions_.Take();
  }

  // In the lobby: a few of the things a player does there before pressing start.
  template <typename Frame>
  void Lobby(Driver& driver, Frame& frame) {
    for (int i = 0; i < 600 && !Pressable(driver, "UI_LobbyPanel.startBtn"); ++i) frame();
    if (chaos_.Range(0, 3) == 0) {
      const char* field = chaos_.Range(0, 2) == 0 ? "UI_LobbyPanel.inputMin" : "UI_LobbyPanel.inputMax";
      const char* text = kRangeTexts[chaos_.Range(0, static_cast<int>(std::size(kRangeTexts)))];
      ranges_ += driver.Execute(std::string("submit ") + field + " " + text).value("ok", false);
    }
    if (chaos_.Range(0, 3) == 0)
      boosters_ += driver.Execute(std::string("click ") + kBoosters[chaos_.Range(0, 3)]).value("ok", false);
  }

  // From the start (the bot presses it) to the lobby again; false when it never got there.
  template <typename Frame>
  bool Battle(DataSO& so, Driver& driver, Frame& frame) {
    const int startedBefore = so.Data().BattleStartedCount();
    const double retreatAt = chaos_.Range(0, 5) == 0 ? chaos_.Range(3.0f, 60.0f) : -1;
    const double pauseAt = chaos_.Range(0, 4) == 0 ? chaos_.Range(1.0f, 60.0f) : -1;
    const double settingsAt = chaos_.Range(0, 4) == 0 ? chaos_.Range(1.0f, 60.0f) : -1;
    bool retreated = false, paused = false, switched = false;
    double into = 0;
    for (int f = 0; f < static_cast<int>(kBattleLimit_s * 60); ++f) {
      frame();
      const bool started = so.Data().BattleStartedCount() > startedBefore;
      if (!started) continue;
      into += kFrame;
      if (Pressable(driver, "UI_LobbyPanel.startBtn") && into > 1) return true;
      if (!paused && pauseAt >= 0 && into >= pauseAt) {
        paused = true;
        driver.Execute("pause");
        driver.Execute("resume");
        ++pauses_;
      }
      if (!switched && settingsAt >= 0 && into >= settingsAt && Pressable(driver, "UI_BattlePanel.settingsBtn")) {
        switched = true;
        if (Click(driver, "UI_BattlePanel.settingsBtn")) {
          switches_ += driver.Execute(std::string("toggle ") + kToggles[chaos_.Range(0, 3)] + (chaos_.Range(0, 2) ? " on" : " off"))
                           .value("ok", false);
          if (!Click(driver, "UI_SettingsPanel.closeBtn")) Fault("the settings panel would not close");
        }
      }
      if (!retreated && retreatAt >= 0 && so.Data().IsTutorialDone() && into >= retreatAt &&
          Pressable(driver, "UI_BattlePanel.settingsBtn")) {
        retreated = true;
        if (Click(driver, "UI_BattlePanel.settingsBtn")) {
          if (Click(driver, "UI_SettingsPanel.goToLobbyBtn") && Click(driver, "UI_SettingsPanel.confirmLeaveBtn"))
            ++retreats_;
          else
            Click(driver, "UI_SettingsPanel.closeBtn");
        }
      }
    }
    Fault("the battle never ended");
    return false;
  }

  // The store file as the next start will read it: complete, and the document the game quit with.
  void CheckStoredSave() {
    LogStream log;
    std::vector<std::string> problems;
    log.Subscribe([&](const std::string& message, const std::string&, LogType type) {
      if (type != LogType::Log) problems.push_back(message);
    });
    auto store = FileStore::Open(folder_, log);
    for (const std::string& p : problems) Fault("reopening the store: " + p);
    if (store->GetString("saveSlotID") != expectedSave_) Fault("the stored save is not the one the game quit with");
  }

  bool Pressable(Driver&, const std::string& name) const {
    const auto* s = dynamic_cast<const Selectable*>(engine_->Controls().Find(name));
    return s && s->IsPressable();
  }
  static bool Click(Driver& driver, const std::string& name) { return driver.Execute("click " + name).value("ok", false); }

  const int battles_;
  const std::string folder_;
  Random chaos_;
  const uint64_t seed_;
  std::string expectedSave_;
  std::vector<std::string> faults_;
  int finished_ = 0, sessions_ = 0, retreats_ = 0, pauses_ = 0, switches_ = 0, ranges_ = 0, boosters_ = 0, breaks_ = 0;
  MemoryWatch inLobby_{"in the lobby after a battle"}, betweenSessions_{"between sessions"};
  const size_t leakBytes_;
  std::vector<std::string> plantedLeak_;
  Engine* engine_ = nullptr;
};

}  // namespace
}  // namespace td::soak

int main(int argc, char** argv) {
  const int battles = argc >= 3 ? std::atoi(argv[1]) : 0;
  if (argc < 3 || argc > 4 || battles < 1) {
    std::fprintf(stderr, "usage: td_soak BATTLES DATA_DIR [SEED]\n");
    return 2;
  }
  const uint64_t seed = argc == 4 ? std::strtoull(argv[3], nullptr, 10) : 1;
  return td::soak::Soak(battles, argv[2], seed).Run();
}
