// Start-up audio: from opening the output device to every shipped clip of assets/Sounds ready to
// play (effects decoded, the music loops ready to stream), on SDL's dummy driver.
#include "engine/assets/AssetFolders.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

using namespace engine;

// Reads the second field of statm, the resident set, which Linux counts in pages; the factor 4
// assumes 4 KB pages, so 2500 pages give 10000. An unreadable file leaves 0.
long ResidentKilobytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * 4;
}

std::vector<std::filesystem::path> ShippedClips() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(assets::AssetsFolder() / "Sounds")) {
    if (entry.path().extension() == ".wav") files.push_back(entry.path());
  }
  return files;
}

std::vector<std::shared_ptr<AudioClip>> LoadAll(const std::vector<std::filesystem::path>& files) {
  AudioDevice::Open();
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (const auto& file : files) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "music_a.wav" streams, "a_music_.wav" is decoded.
    const bool isMusic = file.filename().string().rfind("music_", 0) == 0;
    clips.push_back(isMusic ? AudioClip::Stream(file.string()) : AudioClip::Load(file.string()));
  }
  return clips;
}

void BM_AudioStart(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const auto files = ShippedClips();
  // Taken before the device opens, so the growth counts the device as well as the clips.
  const long before = ResidentKilobytes();
  long heldKilobytes = 0;
  double pcmBytes = 0;
  for (auto _ : state) {
    auto clips = LoadAll(files);
    state.PauseTiming();
    // Measured while the clips are still held; once a nonzero growth is stored, later passes skip
    // this.
    if (heldKilobytes == 0) {
      heldKilobytes = ResidentKilobytes() - before;
      for (const auto& clip : clips) pcmBytes += clip && clip->chunk() ? clip->chunk()->alen : 0;
    }
    // The clips go before the device they were loaded under, and closing it makes the next pass
    // time the opening too.
    clips.clear();
    AudioDevice::Close();
    state.ResumeTiming();
  }
  state.counters["clips"] = static_cast<double>(files.size());
  state.counters["pcmBytes"] = pcmBytes;
  state.counters["rssGrowthKB"] = static_cast<double>(heldKilobytes);
}
BENCHMARK(BM_AudioStart)->Unit(benchmark::kMillisecond);

}  // namespace
