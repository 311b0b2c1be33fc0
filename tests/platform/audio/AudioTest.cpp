/*
 * Drives the mixer through a fake device that records uploads and voice state, so each request can
 * be checked by what reached the device. Voice 0 of the device carries music and the rest carry
 * effects. Later tests add clips as synth recipes, which are rendered in budgeted slices and
 * uploaded when whole, while requests for them wait. The synth is also checked by itself, for
 * identical output however it is sliced, for peak level and for wrapped tails.
 */
#include "platform/audio/Audio.h"

#include <gtest/gtest.h>

#include "platform/audio/FakeAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/audio/SoundSynth.h"

namespace td {
namespace {

using test::FakeAudioBackend;

AudioClip Beep(size_t n = 100) {
  AudioClip c;
  c.samples.assign(n, 1000);
  return c;
}

// Audio owns the device after Attach. The fake pointer only looks into it, and is null until Open
// has run.
struct AudioFixture : ::testing::Test {
  Audio audio;
  FakeAudioBackend* fake = nullptr;
  SoundId a = kNoSound, b = kNoSound, song = kNoSound, other = kNoSound;

  void Open(int voices = 4, bool* allowed = nullptr) {
    // The order of adding fixes the upload indices the tests rely on: a is 0, b is 1, song is 2
    // and other is 3, when no unmade clip is involved.
    a = audio.Add("a", Beep());
    b = audio.Add("b", Beep());
    song = audio.Add("song", Beep(1000));
    other = audio.Add("other", Beep(1000));
    auto device = std::make_unique<FakeAudioBackend>(voices, allowed);
    fake = device.get();
    audio.Attach(std::move(device));
  }
  int BusyEffects() const {
    int n = 0;
    // Starts at 1 to leave out the music voice. The mixer numbers effect voices from 0, so its
    // VoiceSound(0) is voices[1] here.
    for (size_t i = 1; i < fake->voices.size(); ++i) n += fake->voices[i].busy ? 1 : 0;
    return n;
  }
};

TEST_F(AudioFixture, ClipsAddedBeforeTheDeviceAreUploadedWhenItComes) {
  Open();
  EXPECT_EQ(fake->uploads.size(), 4u);
  EXPECT_EQ(audio.Find("song"), song);
  EXPECT_EQ(audio.Find("missing"), kNoSound);
  audio.Add("late", Beep());
  EXPECT_EQ(fake->uploads.size(), 5u);
}

TEST_F(AudioFixture, EffectsTakeFreeVoicesThenTheOldestOne) {
  Open(4);  // music plus three effect voices
  audio.PlayEffect(a);
  audio.PlayEffect(b);
  audio.PlayEffect(a);
  EXPECT_EQ(BusyEffects(), 3);
  EXPECT_EQ(audio.VoiceSound(0), a);
  audio.PlayEffect(b);  // steals voice 0, the oldest
  EXPECT_EQ(audio.VoiceSound(0), b);
  EXPECT_EQ(audio.VoiceSound(1), b);
  EXPECT_FALSE(fake->voices[0].busy) << "the music voice is never taken by an effect";
  // A clip that ran out frees its voice at the next update.
  fake->voices[2].busy = false;
  // Device voice 2 is effect voice 1. The mixer learns that it ended by polling here, which leaves
  // two of the three effect voices busy.
  audio.Update();
  EXPECT_EQ(audio.VoiceSound(1), kNoSound);
  EXPECT_EQ(audio.BusyEffectVoices(), 2);
}

TEST_F(AudioFixture, MusicLoopsOnItsVoiceAndTheSameTrackDoesNotRestart) {
  Open();
  audio.PlayMusic(song, 0.5f);
  ASSERT_TRUE(fake->voices[0].busy);
  EXPECT_TRUE(fake->voices[0].loop);
  // The play count tells a restart from a mere gain change: asking for the same track again must
  // leave it alone and still apply the new gain.
  const int plays = fake->plays;
  audio.PlayMusic(song, 0.4f);
  EXPECT_EQ(fake->plays, plays);
  EXPECT_FLOAT_EQ(fake->voices[0].gain, 0.4f);
  audio.PlayMusic(other);
  EXPECT_EQ(fake->plays, plays + 1);
  audio.StopMusic();
  EXPECT_FALSE(fake->voices[0].busy);
  EXPECT_EQ(audio.Music(), kNoSound);
}

TEST_F(AudioFixture, SwitchesActAtOnce) {
  Open();
  audio.PlayMusic(song);
  audio.PlayEffect(a);
  audio.SetEffectsOn(false);
  EXPECT_EQ(BusyEffects(), 0) << "switching effects off silences those playing";
  audio.PlayEffect(a);
  EXPECT_EQ(BusyEffects(), 0);
  EXPECT_TRUE(fake->voices[0].busy) << "the music has its own switch";
  audio.SetMusicOn(false);
  EXPECT_FALSE(fake->voices[0].busy);
  audio.PlayMusic(other);  // wanted while off: starts when switched on
  EXPECT_FALSE(fake->voices[0].busy);
  audio.SetMusicOn(true);
  EXPECT_TRUE(fake->voices[0].busy);
  // Upload index 3 is the other track, so the last request made while music was off replaced the
  // earlier song.
  EXPECT_EQ(fake->voices[0].clip, 3);
  audio.SetEffectsOn(true);
  audio.PlayEffect(b);
  EXPECT_EQ(BusyEffects(), 1);
}

TEST_F(AudioFixture, PauseHoldsPlayingEffectsOnlyAndLetsNewOnesPlay) {
  Open();
  audio.PlayMusic(song);
  audio.PlayEffect(a);
  audio.SetEffectsPaused(true);
  EXPECT_TRUE(fake->voices[1].paused);
  EXPECT_FALSE(fake->voices[0].paused) << "music plays on in the pause menu";
  audio.PlayEffect(b);  // a click in the pause menu
  EXPECT_FALSE(fake->voices[2].paused);
  // The held effect must still count as busy during this poll, or its voice would be given away
  // and there would be nothing to resume.
  audio.Update();
  EXPECT_EQ(audio.VoiceSound(0), a) << "a held effect keeps its voice";
  audio.SetEffectsPaused(false);
  EXPECT_FALSE(fake->voices[1].paused);
}

TEST_F(AudioFixture, BeforeTheBrowserAllowsSoundNothingPilesUp) {
  bool allowed = false;
  Open(4, &allowed);
  audio.PlayMusic(song);
  audio.PlayEffect(a);
  EXPECT_EQ(fake->plays, 0);
  // The fake reads this flag through its pointer at each query, so the change shows without
  // reopening the device.
  allowed = true;
  audio.Update();
  EXPECT_TRUE(fake->voices[0].busy) << "the music starts once sound is allowed";
  EXPECT_EQ(BusyEffects(), 0) << "effects from before stay dropped";
}

TEST(Audio, WithoutADeviceEverythingIsAcceptedAndSilent) {
  Audio audio;
  const SoundId a = audio.Add("a", Beep());
  audio.PlayEffect(a);
  audio.PlayEffect(kNoSound);
  audio.PlayEffect(12345);
  audio.PlayMusic(a);
  audio.SetEffectsPaused(true);
  audio.Update();
  EXPECT_FALSE(audio.HasDevice());
  EXPECT_EQ(audio.Music(), a);
  // The count rises even with no device to play on, but not for kNoSound or an id that was never
  // handed out.
  EXPECT_EQ(audio.EffectsStarted(), 1u) << "only the known clip counts";
}

TEST(Audio, ANoDeviceOpenSaysSoOnceAsAWarning) {
  // This machine's default device may or may not exist; either way no Error reaches the log.
  LogStream log;
  std::vector<LogType> types;
  log.Subscribe([&](const std::string&, const std::string&, LogType t) { types.push_back(t); });
  Audio audio;
  audio.OpenDevice(log);
  for (LogType t : types) EXPECT_EQ(t, LogType::Warning);
  EXPECT_LE(types.size(), 1u);
  // Silence in the log and a working device must go together: one warning without a device, none
  // with it.
  EXPECT_EQ(types.empty(), audio.HasDevice());
}

// Notes for a clip made later: a glide, noise and a filter over seconds at 1 kHz.
SoundSynth Notes(double seconds) {
  SoundSynth s(1000, seconds);
  s.Tone(0, seconds, Wave::Saw, 60, 30, 0.7, {0.01, 0.5, 0.05});
  s.Noise(seconds / 4, seconds / 2, 0.4, 200);
  s.Lowpass(300);
  s.SetPeak(0.8f);
  return s;
}

TEST(SoundSynth, SlicesMakeTheSameClipAsOneGo) {
  const AudioClip whole = Notes(3).ToClip();
  // The clip has 3000 samples, so these budgets run from one sample a call to just below and just
  // above the clip's length.
  for (long budget : {1L, 7L, 1000L, 2999L, 3001L}) {
    SoundSynth s = Notes(3);
    int slices = 0;
    while (!s.Render(budget)) ++slices;
    EXPECT_EQ(s.Left(), 0);
    // Counts only calls that left work over. A budget of 1000 must need at least 9000 / 1000 - 1 =
    // 8 of them, which proves that Render really stops early.
    EXPECT_GE(slices, 9000 / budget - 1) << budget;
    EXPECT_EQ(s.ToClip().samples, whole.samples) << "in slices of " << budget;
  }
}

struct UnmadeFixture : AudioFixture {
  SoundId shortOne = kNoSound, longOne = kNoSound, loop = kNoSound;
  // The unmade clips are added before the base fixture's four, yet those four are uploaded first
  // because they already have samples.
  void OpenWithUnmade(bool* allowed = nullptr) {
    shortOne = audio.Add("short", Notes(0.5));
    longOne = audio.Add("long", Notes(10));
    loop = audio.Add("loop", Notes(12));
    Open(4, allowed);
  }
};

TEST_F(UnmadeFixture, ClipsAreMadeInSlicesInTheOrderAddedAndUploadedWhenWhole) {
  OpenWithUnmade();
  EXPECT_EQ(fake->uploads.size(), 4u) << "only the clips already made";
  EXPECT_EQ(audio.ClipsToMake(), 3);
  // The short clip has only 500 samples, but the budget counts rendering work, which passes over
  // samples more than once. So 1000 does not finish it, and 1500 more does.
  audio.MakeClips(1000);
  EXPECT_EQ(audio.ClipsToMake(), 3) << "a slice is about its budget, not a whole clip";
  audio.MakeClips(1500);
  EXPECT_TRUE(audio.Made(shortOne));
  EXPECT_FALSE(audio.Made(longOne));
  while (audio.ClipsToMake() > 0) audio.MakeClips(1000);
  EXPECT_EQ(fake->uploads.size(), 7u);
  // The last upload is the 12 s loop at 1 kHz, 12000 samples, as it was added last.
  EXPECT_EQ(fake->uploads.back(), 12000);
}

TEST_F(UnmadeFixture, AnEffectPlayedBeforeItIsMadeSoundsOnceItIs) {
  OpenWithUnmade();
  audio.PlayEffect(shortOne, 0.5f);
  EXPECT_TRUE(audio.Made(shortOne)) << "little left: made when played";
  EXPECT_EQ(audio.VoiceSound(0), shortOne);
  audio.PlayEffect(longOne, 0.7f, 1.2f);
  audio.PlayEffect(longOne, 0.7f, 1.2f);
  EXPECT_EQ(BusyEffects(), 1) << "too long to make in the frame: it waits";
  // Waiting requests count as started too: one for the short clip and two for the long one.
  EXPECT_EQ(audio.EffectsStarted(), 3u);
  audio.PlayMusic(loop);
  EXPECT_FALSE(fake->voices[0].busy);
  // What was played comes first, ahead of the order added.
  while (!audio.Made(longOne)) {
    EXPECT_FALSE(audio.Made(loop));
    audio.MakeClips(1000);
  }
  // The short clip still holds its voice because the fake never ends a clip by itself, so the long
  // one takes effect voice 1, which is voices[2].
  EXPECT_EQ(BusyEffects(), 2) << "asked for twice before it was made, it sounds once";
  EXPECT_EQ(audio.VoiceSound(1), longOne);
  EXPECT_FLOAT_EQ(fake->voices[2].gain, 0.7f);
  EXPECT_FLOAT_EQ(fake->voices[2].pitch, 1.2f);
  while (audio.ClipsToMake() > 0) audio.MakeClips(1000);
  EXPECT_TRUE(fake->voices[0].busy) << "the music wanted starts once made";
  EXPECT_TRUE(fake->voices[0].loop);
}

TEST_F(UnmadeFixture, AWaitingEffectIsDroppedWhenEffectsAreSwitchedOffOrSoundIsHeldBack) {
  bool allowed = false;
  OpenWithUnmade(&allowed);
  audio.PlayEffect(longOne);  // before the browser allows sound: dropped, as a made clip is
  allowed = true;
  audio.Update();
  // This request waits for its clip. Switching effects off must forget it, and switching them on
  // again must not bring it back, so no play reaches the device even after all clips are made.
  audio.PlayEffect(loop);
  audio.SetEffectsOn(false);
  audio.SetEffectsOn(true);
  while (audio.ClipsToMake() > 0) audio.MakeClips(1 << 20);
  EXPECT_EQ(fake->plays, 0);
}

TEST(SoundSynth, ClipsAreNormalisedAndLoopsWrapTheirTails) {
  SoundSynth s(1000, 1.0);
  s.SetWrap(true);
  // The tone runs from 0.9 to 1.1 s in a 1 s clip, so its last 100 samples wrap round to indices 0
  // to 99. Index 50 therefore sounds and index 500 stays silent.
  s.Tone(0.9, 0.2, Wave::Square, 50, 50, 1.0, {0, 0, 0});
  const AudioClip c = s.ToClip(0.5f);
  ASSERT_EQ(c.samples.size(), 1000u);
  int peak = 0;
  for (int16_t v : c.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
  // The peak asked for is 0.5 of the 16-bit maximum: 0.5 * 32767 is about 16383.
  EXPECT_NEAR(peak, 16383, 2);
  EXPECT_NE(c.samples[50], 0) << "the tail past the end sounds at the start";
  EXPECT_EQ(c.samples[500], 0);
  // Silence stays silence rather than dividing by zero.
  const AudioClip quiet = SoundSynth(1000, 0.1).ToClip();
  for (int16_t v : quiet.samples) EXPECT_EQ(v, 0);
}

}  // namespace
}  // namespace td
