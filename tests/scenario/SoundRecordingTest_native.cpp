// One battle through OpenAL Soft's wave-file driver, paced to the wall clock: the recording is
// loud at the moments of blows and messages, carries the music between them, and falls silent
// while the switches are off.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include <sys/wait.h>

#include "platform/audio/Audio.h"
#include "scenario/ScenarioGame.h"

namespace td::scenario {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSpeed = 3;  // game frames per wall frame: a shorter test, the same moments

struct Moments : Component {
  Clock::time_point t0;
  std::vector<double>* out = nullptr;
  Moments() {
    Listen(Fighter::HurtAction, &Moments::Mark);
    Listen(GameManager::ShowBattleMsgAction, &Moments::Msg);
  }
  void Mark(bool, AttackType, int, bool, bool) {
    if (out) out->push_back(Now());
  }
  void Msg(BattleMsgType t) {
    if (out && t != BattleMsgType::Pl_Block && t != BattleMsgType::En_Block) out->push_back(Now());
  }
  double Now() const { return std::chrono::duration<double>(Clock::now() - t0).count(); }
};

// The mono samples of a WAVE file (16-bit or float), and its rate.
bool ReadWave(const std::string& path, std::vector<float>& out, int& rate) {
  std::ifstream f(path, std::ios::binary);
  const std::string d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  size_t pos = 12;
  int channels = 0, bits = 0;
  while (pos + 8 <= d.size()) {
    uint32_t size;
    std::memcpy(&size, d.data() + pos + 4, 4);
    if (d.compare(pos, 4, "fmt ") == 0 && pos + 24 <= d.size()) {
      uint16_t ch, bps;
      uint32_t r;
      std::memcpy(&ch, d.data() + pos + 10, 2);
      std::memcpy(&r, d.data() + pos + 12, 4);
      std::memcpy(&bps, d.data() + pos + 22, 2);
      channels = ch, rate = static_cast<int>(r), bits = bps;
    } else if (d.compare(pos, 4, "data") == 0 && channels > 0) {
      const size_t bytes = std::min<size_t>(size, d.size() - pos - 8);
      const size_t frame = static_cast<size_t>(channels) * static_cast<size_t>(bits / 8);
      for (size_t i = 0; frame && i + frame <= bytes; i += frame) {
        const char* p = d.data() + pos + 8 + i;
        if (bits == 16) {
          int16_t v;
          std::memcpy(&v, p, 2);
          out.push_back(v / 32768.0f);
        } else if (bits == 32) {
          float v;
          std::memcpy(&v, p, 4);
          out.push_back(v);
        }
      }
      return !out.empty();
    }
    pos += 8 + size + (size & 1);
  }
  return false;
}

double LoudestDb(const std::vector<float>& s, int rate, double from_s, double to_s) {
  const double win = 0.05;
  double best = -120;
  for (double t = from_s; t + win <= to_s; t += win / 2) {
    const size_t a = static_cast<size_t>(std::max(0.0, t) * rate), b = static_cast<size_t>(std::max(0.0, t + win) * rate);
    if (b > s.size()) break;
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += static_cast<double>(s[i]) * s[i];
    const double rms = std::sqrt(sum / static_cast<double>(std::max<size_t>(1, b - a)));
    best = std::max(best, rms > 1e-7 ? 20 * std::log10(rms) : -120.0);
  }
  return best;
}

double QuietestDb(const std::vector<float>& s, int rate, double from_s, double to_s) {
  double worst = 0;
  for (double t = from_s; t + 0.1 <= to_s; t += 0.1) worst = std::min(worst, LoudestDb(s, rate, t, t + 0.1));
  return worst;
}

void RecordABattleAndListen() {
  const char* tmp = std::getenv("TD_TEST_TMP");
  const std::string dir = tmp ? tmp : "/tmp";
  const std::string wav = dir + "/sound_recording.wav", conf = dir + "/sound_recording.conf";
  std::remove(wav.c_str());
  {
    std::ofstream c(conf);
    c << "[general]\nchannels = mono\nfrequency = 22050\n[wave]\nfile = " << wav << "\n";
  }
  setenv("ALSOFT_DRIVERS", "wave", 1);
  setenv("ALSOFT_CONF", conf.c_str(), 1);

  std::vector<double> phase1, phase2, phase3;  // sfx only; sfx and music; neither
  double end1 = 0, end2 = 0, end3 = 0;
  Clock::time_point t0;
  {
    CSVReader::EnNames.clear();
    Options o;
    o.headless = o.sound = o.seedGiven = o.botGiven = true;
    o.seed = 1;
    o.botAccuracy = 1;
    o.botReaction_s = 0.3;
    std::string error;
    auto host = Host::Create(o, error);
    ASSERT_TRUE(host) << error;
    Engine& e = host->GetEngine();
    e.Log().SetEcho({});
    ASSERT_TRUE(e.Sound().HasDevice()) << "OpenAL Soft's wave driver did not open";
    auto* moments = e.Root()->AddChild("Moments")->AddComponent<Moments>();
    moments->t0 = t0 = Clock::now();
    Data& d = host->GetDataSO().Data();
    auto runUntilGameTime = [&](double t) {
      const Clock::time_point start = Clock::now();
      int n = 0;
      while (e.Clock().time < t) {
        for (int k = 0; k < kSpeed; ++k) e.RunFrame(kFrame);
        ++n;
        std::this_thread::sleep_until(start + std::chrono::microseconds(n * 16667));
      }
      return moments->Now();
    };
    runUntilGameTime(2.5);
    d.SetIsSfxOn(true);
    moments->out = &phase1;
    end1 = runUntilGameTime(17);
    d.SetIsBgmOn(true);
    moments->out = &phase2;
    end2 = runUntilGameTime(28);
    d.SetIsSfxOn(false);
    d.SetIsBgmOn(false);
    moments->out = &phase3;
    end3 = runUntilGameTime(37);
    moments->out = nullptr;
  }  // closing the device finishes the file
  const double closed_s = std::chrono::duration<double>(Clock::now() - t0).count();

  std::vector<float> s;
  int rate = 0;
  ASSERT_TRUE(ReadWave(wav, s, rate)) << wav;
  ASSERT_GT(rate, 0);
  // A slow build (sanitizers) starves the driver's mixing thread, and the file no longer keeps
  // the wall clock the moments were taken on.
  const double recorded_s = static_cast<double>(s.size()) / rate;
  if (recorded_s < 0.95 * end3) GTEST_SKIP() << "the mixer fell behind the wall clock: " << recorded_s << " s recorded in " << end3 << " s";
  // The file began when the device opened, before the sounds were made and t0 was taken.
  const double lead = std::max(0.0, recorded_s - closed_s);
  for (std::vector<double>* v : {&phase1, &phase2, &phase3})
    for (double& t : *v) t += lead;
  end1 += lead, end2 += lead, end3 += lead;
  ASSERT_FALSE(phase1.empty());
  ASSERT_FALSE(phase3.empty()) << "blows land while the switches are off";
  // The mixer runs a little ahead of the wall clock: look just around each moment.
  for (double t : phase1) EXPECT_GT(LoudestDb(s, rate, t - 0.1, t + 0.4), -30) << "silent at a moment " << t << " s in";
  EXPECT_LT(QuietestDb(s, rate, 0.2, end1), -70) << "with the music off the gaps are silent";
  EXPECT_GT(QuietestDb(s, rate, end1 + 0.3, end2), -50) << "the music plays between the effects";
  for (double t : phase2) EXPECT_GT(LoudestDb(s, rate, t - 0.1, t + 0.4), -30);
  EXPECT_LT(LoudestDb(s, rate, end2 + 0.3, end3), -80) << "both switches off: nothing at all";
}

constexpr int kSkipped = 77;

// Runs the recording and hands its findings back as the process's stderr and exit status: a run
// inside a death test prints no results of its own.
int RecordAndReport() {
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter collect(&results);
    RecordABattleAndListen();
  }
  bool failed = false, skipped = false;
  for (int i = 0; i < results.size(); ++i) {
    const ::testing::TestPartResult& r = results.GetTestPartResult(i);
    std::fprintf(stderr, "%s:%d: %s\n", r.file_name() ? r.file_name() : "?", r.line_number(), r.message());
    failed = failed || r.failed();
    skipped = skipped || r.skipped();
  }
  return failed ? 1 : skipped ? kSkipped : 0;
}

// OpenAL Soft picks its driver and reads its configuration once a process, when it is first used:
// the recording runs in a fresh run of this program, so that a device an earlier test opened
// cannot stand in for the wave file.
TEST(SoundRecording, ABattleSoundsAtItsMomentsWithMusicBetweenAndSwitchesSilenceTheirParts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  int code = -1;
  auto passedOrSkipped = [&code](int status) {
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return code == 0 || code == kSkipped;
  };
  EXPECT_EXIT(std::exit(RecordAndReport()), passedOrSkipped, "");
  if (code == kSkipped) GTEST_SKIP() << "the fresh run skipped the recording, for the reason given above";
}

}  // namespace
}  // namespace td::scenario
