#pragma once
// IFPSCounterService: the frame rate, found through the ServiceLocator.
namespace Game {

class IFPSCounterService {
 public:
  virtual ~IFPSCounterService() = default;
  /// Frame rate of the last sample (0 until the first, which comes at least 0.5 s of real time
  /// after the start).
  virtual float FPS() const = 0;
  /// Frames since the start divided by game time since the start (0 while no game time passed).
  virtual float AverageFPS() const = 0;
};

}  // namespace Game
