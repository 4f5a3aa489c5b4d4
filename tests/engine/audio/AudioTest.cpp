/*
 * Plays generated WAV files through SDL_mixer on SDL's dummy driver and checks clips, music and
 * effects by their own state, by the mixer's state and by the samples that are mixed. WavBytes
 * makes the sound, WriteClip loads it whole for effects and WriteTrack opens it as streamed music.
 * Mixing runs on another thread in real time, so tests either sleep or poll with WaitFor.
 * MusicPlayer::Update has to be called while waiting, since it starts a track that waits for a
 * fade-out.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "../platform/LogCapture.h"
#include "../platform/TempFolder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/EffectPlayer.h"
#include "engine/audio/MusicPlayer.h"

using engine::AudioClip;
using engine::AudioDevice;
using engine::EffectPlayer;
using engine::MusicPlayer;

namespace {

constexpr uint32_t kRate = 22050;

// A mono 16-bit PCM tone at the shipped clips' rate; level > 0 makes it a constant level instead,
// whose every gap or jump shows in the mixed output.
std::string WavBytes(double seconds, int16_t level = 0) {
  const uint32_t rate = kRate;
  // At 22050 samples a second, 0.1 seconds gives 2205 samples, or 4410 bytes of data.
  const uint32_t samples = static_cast<uint32_t>(seconds * rate);
  std::string data;
  for (uint32_t i = 0; i < samples; ++i) {
    auto value = level ? level : static_cast<int16_t>(8000 * std::sin(i * 440.0 * 2 * M_PI / rate));
    // WAV stores samples low byte first, so the bytes are split by hand and do not depend on the
    // machine's own order.
    data.push_back(static_cast<char>(value & 0xFF));
    data.push_back(static_cast<char>((value >> 8) & 0xFF));
  }
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // The size after RIFF counts all that follows it: 36 bytes of header plus the data, so 4446 for
  // 4410 bytes. The format fields are PCM, one channel, the rate, bytes per second, 2 bytes per
  // frame and 16 bits per sample.
  return "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) +
         u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" + u32(static_cast<uint32_t>(data.size())) + data;
}

// Polls every 5 milliseconds until the condition holds or the time is up. A false result is useful
// as well: it shows that something did not happen within that time.
bool WaitFor(const std::function<bool()>& condition, double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// What the mixer sends to the device, sample by sample (the device is mono).
class OutputCapture {
 public:
  // The mixer calls Collect after each mix with this object's address, so the hook must be removed
  // before the object goes.
  OutputCapture() { Mix_SetPostMix(&OutputCapture::Collect, this); }
  ~OutputCapture() { Mix_SetPostMix(nullptr, nullptr); }

  std::vector<int16_t> Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<int16_t> taken;
    // Swapping empties the store and keeps the lock short, so the audio thread is hardly held up.
    // Each call returns only what came since the last one.
    taken.swap(samples_);
    return taken;
  }

 private:
  static void Collect(void* self, Uint8* stream, int length) {
    auto* capture = static_cast<OutputCapture*>(self);
    // Runs on the audio thread while a test may be inside Take, hence the lock.
    std::lock_guard<std::mutex> lock(capture->mutex_);
    auto& samples = capture->samples_;
    const auto* first = reinterpret_cast<const int16_t*>(stream);
    // The length is in bytes and a sample takes 2, so a buffer of 1024 bytes holds 512 samples.
    samples.insert(samples.end(), first, first + length / 2);
  }

  std::mutex mutex_;
  std::vector<int16_t> samples_;
};

// The largest change from one output sample to the next.
int LargestJump(const std::vector<int16_t>& samples) {
  // For 0, 12000, 11000 the result is 12000. Starting at index 1 gives 0 for an empty or
  // single-sample capture.
  int largest = 0;
  for (size_t i = 1; i < samples.size(); ++i) largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
  return largest;
}

class AudioTest : public ::testing::Test {
 protected:
  // The dummy driver takes the samples and discards them, so the tests need no sound hardware.
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  void TearDown() override {
    // The device is shared by the process. Closing it makes the next test open its own, with the
    // driver set at that time.
    AudioDevice::Close();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  std::string WriteFile(const std::string& fileName, const std::string& bytes) {
    const std::string path = folder_ / fileName;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::shared_ptr<AudioClip> WriteClip(const std::string& fileName, double seconds) {
    return AudioClip::Load(WriteFile(fileName, WavBytes(seconds)));
  }
  std::shared_ptr<AudioClip> WriteTrack(const std::string& fileName, double seconds, int16_t level = 0) {
    return AudioClip::Stream(WriteFile(fileName, WavBytes(seconds, level)));
  }

  testing_support::TempFolder folder_;
};

TEST_F(AudioTest, ClipsLoadFromWavFilesAndBadInputGivesNothing) {
  auto clip = WriteClip("blup.wav", 0.1);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "blup.wav");
  // No test code opens the device. Loading the first clip did it.
  EXPECT_TRUE(AudioDevice::IsOpen());
  ASSERT_NE(clip->chunk(), nullptr);
  EXPECT_EQ(clip->music(), nullptr);
  // alen is in bytes: 2 for each of the 2205 samples. Had the mixer converted the rate or the
  // channels, the length would differ.
  EXPECT_EQ(clip->chunk()->alen, 2u * static_cast<uint32_t>(0.1 * kRate))
      << "the device plays the clips' own format, so their samples are kept as stored";

  auto track = WriteTrack("song.wav", 0.1);
  ASSERT_TRUE(track);
  EXPECT_EQ(track->name(), "song.wav");
  EXPECT_NE(track->music(), nullptr);
  EXPECT_EQ(track->chunk(), nullptr) << "a track is streamed, never decoded whole";

  testing_support::LogCapture log;
  EXPECT_FALSE(AudioClip::Load(folder_ / "missing.ogg"));
  EXPECT_FALSE(AudioClip::FromBytes("noise.ogg", "definitely not audio"));
  EXPECT_FALSE(AudioClip::Stream(folder_ / "missing.wav"));
  EXPECT_FALSE(AudioClip::Stream(WriteFile("broken.wav", "RIFF and then nothing of a sound")));
  // Four failed loads, one line each.
  EXPECT_EQ(log.lines().size(), 4u);
  EXPECT_TRUE(log.Contains("Cannot read audio clip " + (folder_ / "missing.wav")));
  EXPECT_TRUE(log.Contains("Cannot decode audio clip " + (folder_ / "broken.wav")));
  auto fromBytes = AudioClip::FromBytes("coins.wav", WavBytes(0.05));
  ASSERT_TRUE(fromBytes);
  EXPECT_EQ(fromBytes->name(), "coins.wav");
}

TEST_F(AudioTest, MusicLoopsMutesAndStops) {
  auto clip = WriteTrack("music.wav", 0.05);
  MusicPlayer music;
  music.SetClip(clip);
  music.SetVolume(0.5f);
  music.Play();
  EXPECT_TRUE(music.isPlaying());
  // SDL_mixer's full volume is 128, so 0.5 gives 64. Passing -1 asks for the volume without
  // changing it.
  EXPECT_EQ(Mix_VolumeMusic(-1), 64);
  music.SetMute(true);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  EXPECT_TRUE(music.isPlaying()) << "muted music keeps playing";
  // The clip lasts 0.05 seconds, so in 0.3 seconds it would have ended several times over without
  // the loop.
  EXPECT_FALSE(WaitFor([&] { return !music.isPlaying(); }, 0.3)) << "a looped clip does not end";
  music.SetMute(false);
  EXPECT_EQ(Mix_VolumeMusic(-1), 64);
  music.Stop();
  // The player reports that it stopped at once, though the mixer may still be fading the track
  // out.
  EXPECT_FALSE(music.isPlaying());

  music.SetLoop(false);
  music.Play();
  EXPECT_TRUE(music.isPlaying()) << "asked to play while the last track fades out";
  EXPECT_TRUE(WaitFor([&] {
    // The new start waits for the fade-out, so without Update the clip would not begin and
    // isPlaying would stay true until the timeout.
    music.Update();
    return !music.isPlaying() && !Mix_PlayingMusic();
  }, 5.0)) << "a clip played once ends";
}

// A short constant-level track looped many times: the output never drops at a seam.
TEST_F(AudioTest, LoopedMusicHasNoGapAtItsSeam) {
  constexpr int16_t kLevel = 12000;
  auto clip = WriteTrack("seam.wav", 0.02, kLevel);
  OutputCapture output;
  MusicPlayer music;
  music.SetClip(clip);
  music.Play();
  std::this_thread::sleep_for(std::chrono::milliseconds(150));  // past the fade-in
  // Throws away the fade-in, whose rising samples would fail the check for a constant level.
  output.Take();
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  const auto samples = output.Take();
  // One pass of the track is 441 samples, so more than 882 must include a seam. The 250
  // milliseconds give room for about 5500.
  ASSERT_GT(samples.size(), 2u * static_cast<size_t>(0.02 * kRate)) << "several seams heard";
  // Minimum and maximum both equal the level, so no sample was silent, missing or doubled at a
  // seam.
  EXPECT_EQ(*std::min_element(samples.begin(), samples.end()), kLevel);
  EXPECT_EQ(*std::max_element(samples.begin(), samples.end()), kLevel);
}

// One track after another: the first fades out, the second fades in; the level never jumps
// by anything near the whole of it, as a cut would.
TEST_F(AudioTest, ChangingTrackFadesInsteadOfCutting) {
  constexpr int16_t kLevel = 12000;
  auto menu = WriteTrack("menu.wav", 1.0, kLevel);
  auto play = WriteTrack("play.wav", 1.0, kLevel);
  OutputCapture output;
  MusicPlayer music;
  music.SetClip(menu);
  music.Play();
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  // From here on the capture holds only the change of track, starting at the full level.
  output.Take();

  music.SetClip(play);
  music.Play();
  EXPECT_TRUE(music.isPlaying());
  // The mixer is still on the first track here, while the player already reports the second as
  // playing.
  EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
  ASSERT_TRUE(WaitFor([&] {
    music.Update();
    // Music playing with no fade under way means that the first track is gone and the second has
    // finished fading in.
    return Mix_PlayingMusic() && Mix_FadingMusic() == MIX_NO_FADING;
  }, 2.0)) << "the second track starts once the first has faded out";
  EXPECT_TRUE(music.isPlaying());
  const auto samples = output.Take();
  ASSERT_FALSE(samples.empty());
  // A straight cut to silence would be one step of 12000. A limit of 6000 allows a stepwise fade
  // and still catches the cut.
  EXPECT_LT(LargestJump(samples), kLevel / 2);
  // The last sample is back at the full level, so the fade-in ran to its end.
  EXPECT_EQ(samples.back(), kLevel);
}

TEST_F(AudioTest, EffectsOverlapAndStopWithoutTouchingTheMusic) {
  auto song = WriteTrack("song.wav", 2.0);
  auto blup = WriteClip("blup.wav", 2.0);
  MusicPlayer music;
  music.SetClip(song);
  music.Play();
  EffectPlayer effects;
  effects.SetVolume(0.5f);
  effects.PlayOneShot(blup, 0.4f);
  effects.PlayOneShot(blup);
  EXPECT_EQ(Mix_Playing(-1), 2);
  // The player's volume and the shot's own scale multiply: 0.5 * 0.4 * 128 = 25.6, rounded to 26.
  // The second shot has no scale and gets 64.
  EXPECT_EQ(Mix_Volume(0, -1), 26);
  EXPECT_EQ(Mix_Volume(1, -1), 64);
  effects.SetMute(true);
  EXPECT_EQ(Mix_Volume(0, -1), 0);
  EXPECT_EQ(Mix_Volume(1, -1), 0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 128) << "the music is not muted with the effects";
  effects.SetMute(false);
  // The channel's own scale was remembered through the mute. Restoring the player's volume alone
  // would give 64.
  EXPECT_EQ(Mix_Volume(0, -1), 26);

  // A burst larger than the mixer drops what does not fit, and the music streams on beside it.
  for (int i = 0; i < 2 * engine::channels::kCount; ++i) effects.PlayOneShot(blup);
  // The clips last 2 seconds, so none ends during the burst. The two shots from before fill part
  // of the channels, and the mixer ends up exactly full.
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(Mix_Playing(-1), engine::channels::kCount);

  effects.Stop();
  EXPECT_FALSE(effects.isPlaying());
  EXPECT_TRUE(music.isPlaying());
  // The reverse check: effects still play after a Stop, and stopping the music leaves them
  // running.
  effects.PlayOneShot(blup);
  music.Stop();
  EXPECT_TRUE(effects.isPlaying());
}

TEST_F(AudioTest, WithoutADeviceEverythingRunsSilently) {
  // Set before the first clip is made, because loading opens the device and would otherwise find
  // the dummy driver.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testing_support::LogCapture log;
  auto clip = WriteClip("blup.wav", 0.1);
  EXPECT_FALSE(AudioDevice::IsOpen());
  EXPECT_TRUE(log.Contains("No audio device"));
  ASSERT_TRUE(clip) << "a clip keeps its name without a device";
  EXPECT_EQ(clip->name(), "blup.wav");

  auto track = WriteTrack("song.wav", 0.1);
  ASSERT_TRUE(track) << "a track keeps its name without a device";
  EXPECT_EQ(track->name(), "song.wav");
  MusicPlayer music;
  music.SetClip(track);
  music.Play();
  music.SetMute(true);
  music.Update();
  // Play was accepted but there is nothing to play on, so the player must not claim to be playing.
  // Code that waits for music to end would hang otherwise.
  EXPECT_FALSE(music.isPlaying());
  EffectPlayer effects;
  effects.PlayOneShot(clip, 0.5f);
  effects.SetVolume(0.2f);
  effects.Stop();
  EXPECT_FALSE(effects.isPlaying());
  // Null stands for a bad file and not for silence: without a device an existing file still gives
  // a clip, a missing one does not.
  EXPECT_FALSE(AudioClip::Load(folder_ / "missing.wav")) << "a missing file is still reported";
  EXPECT_FALSE(AudioClip::Stream(folder_ / "missing.wav"));
}

}  // namespace
