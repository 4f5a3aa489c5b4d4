#pragma once

namespace engine {

// The one output device, opened on first use by clips and players. When none opens, every clip
// and player keeps working without sound.
class AudioDevice {
 public:
  // Tries once; later calls return that first outcome.
  static bool Open();
  static bool IsOpen();
  // Stops every sound and closes the device; the next Open() tries again.
  static void Close();
};

}  // namespace engine
