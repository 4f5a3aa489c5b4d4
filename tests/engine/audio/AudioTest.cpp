#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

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

// A mono 16-bit PCM tone.
std::string WavBytes(double seconds) {
  const uint32_t rate = 22050;
  const uint32_t samples = static_cast<uint32_t>(seconds * rate);
  std::string data;
  for (uint32_t i = 0; i < samples; ++i) {
    auto value = static_cast<int16_t>(8000 * std::sin(i * 440.0 * 2 * M_PI / rate));
    data.push_back(static_cast<char>(value & 0xFF));
    data.push_back(static_cast<char>((value >> 8) & 0xFF));
  }
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  return "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) +
         u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" + u32(static_cast<uint32_t>(data.size())) + data;
}

bool WaitFor(const std::function<bool()>& condition, double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  void TearDown() override {
    AudioDevice::Close();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  std::shared_ptr<AudioClip> WriteClip(const std::string& fileName, double seconds) {
    const std::string path = folder_ / fileName;
    std::ofstream(path, std::ios::binary) << WavBytes(seconds);
    return AudioClip::Load(path);
  }

  testing_support::TempFolder folder_;
};

TEST_F(AudioTest, ClipsLoadFromWavFilesAndBadInputGivesNothing) {
  auto clip = WriteClip("blup.wav", 0.1);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "blup.wav");
  EXPECT_TRUE(AudioDevice::IsOpen());
  EXPECT_NE(clip->chunk(), nullptr);

  testing_support::LogCapture log;
  EXPECT_FALSE(AudioClip::Load(folder_ / "missing.ogg"));
  EXPECT_FALSE(AudioClip::FromBytes("noise.ogg", "definitely not audio"));
  EXPECT_EQ(log.lines().size(), 2u);
  auto fromBytes = AudioClip::FromBytes("coins.wav", WavBytes(0.05));
  ASSERT_TRUE(fromBytes);
  EXPECT_EQ(fromBytes->name(), "coins.wav");
}

TEST_F(AudioTest, MusicLoopsMutesAndStops) {
  auto clip = WriteClip("music.wav", 0.05);
  MusicPlayer music;
  music.SetClip(clip);
  music.SetVolume(0.5f);
  music.Play();
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(Mix_Volume(0, -1), 64);
  music.SetMute(true);
  EXPECT_EQ(Mix_Volume(0, -1), 0);
  EXPECT_TRUE(music.isPlaying()) << "muted music keeps playing";
  EXPECT_FALSE(WaitFor([&] { return !music.isPlaying(); }, 0.5)) << "a looped clip does not end";
  music.SetMute(false);
  EXPECT_EQ(Mix_Volume(0, -1), 64);
  music.Stop();
  EXPECT_FALSE(music.isPlaying());

  music.SetLoop(false);
  music.Play();
  EXPECT_TRUE(WaitFor([&] { return !music.isPlaying(); }, 5.0)) << "a clip played once ends";
}

TEST_F(AudioTest, EffectsOverlapAndStopWithoutTouchingTheMusic) {
  auto song = WriteClip("song.wav", 2.0);
  auto blup = WriteClip("blup.wav", 2.0);
  MusicPlayer music;
  music.SetClip(song);
  music.Play();
  EffectPlayer effects;
  effects.SetVolume(0.5f);
  effects.PlayOneShot(blup, 0.4f);
  effects.PlayOneShot(blup);
  EXPECT_EQ(Mix_Playing(-1), 3);
  const int quiet = engine::channels::kReserved;  // the first shared channel
  EXPECT_EQ(Mix_Volume(quiet, -1), 26);
  EXPECT_EQ(Mix_Volume(quiet + 1, -1), 64);
  effects.SetMute(true);
  EXPECT_EQ(Mix_Volume(quiet, -1), 0);
  EXPECT_EQ(Mix_Volume(quiet + 1, -1), 0);
  EXPECT_EQ(Mix_Volume(0, -1), 128) << "the music is not muted with the effects";
  effects.SetMute(false);
  EXPECT_EQ(Mix_Volume(quiet, -1), 26);

  // A burst larger than the mixer drops what does not fit, and the music keeps its channel.
  for (int i = 0; i < 2 * engine::channels::kCount; ++i) effects.PlayOneShot(blup);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(Mix_Playing(-1), engine::channels::kCount - engine::channels::kReserved + 1);

  effects.Stop();
  EXPECT_FALSE(effects.isPlaying());
  EXPECT_TRUE(music.isPlaying());
  effects.PlayOneShot(blup);
  music.Stop();
  EXPECT_TRUE(effects.isPlaying());
}

TEST_F(AudioTest, WithoutADeviceEverythingRunsSilently) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testing_support::LogCapture log;
  auto clip = WriteClip("blup.wav", 0.1);
  EXPECT_FALSE(AudioDevice::IsOpen());
  EXPECT_TRUE(log.Contains("No audio device"));
  ASSERT_TRUE(clip) << "a clip keeps its name without a device";
  EXPECT_EQ(clip->name(), "blup.wav");

  MusicPlayer music;
  music.SetClip(clip);
  music.Play();
  music.SetMute(true);
  EXPECT_FALSE(music.isPlaying());
  EffectPlayer effects;
  effects.PlayOneShot(clip, 0.5f);
  effects.SetVolume(0.2f);
  effects.Stop();
  EXPECT_FALSE(effects.isPlaying());
  EXPECT_FALSE(AudioClip::Load(folder_ / "missing.wav")) << "a missing file is still reported";
}

}  // namespace
