/*
 * Runs a burst as a repeating timer whose handle, disposable, doubles as the burst flag:
 * SpawnBullet sets it, and Stop clears it.
 */
#include "game/guns/MachineGunController.h"

#include <algorithm>

#include "engine/streams/Streams.h"
#include "game/data/GameParameter.h"
#include "input/ITouchInputStreamService.h"
#include "services/ServiceLocator.h"

namespace Game {

void MachineGunController::Awake() {
  GunController::Awake();
  if (auto input = ServiceLocator::Resolve<HC::Reactive::Input::ITouchInputStreamService>())
    input->TouchEndStream()
        .Subscribe([this] {
          if (disposable) Stop();
        })
        .AddTo(*this);
}

void MachineGunController::SpawnBullet() {
  FireSingleShot();
  // Must come before the assignment below, which would overwrite the handle of a burst still
  // running.
  Stop();
  // A period of at least a millisecond: the timer needs a positive one.
  const int milliseconds = std::max(1, Data::GameParameter::Instance().machineGunShotInterval);
  // Dividing by 1000.0 keeps the fraction: 150 ms becomes 0.15 s, where integer division would
  // give 0.
  disposable = Engine::Streams::Interval(milliseconds / 1000.0)
                   .Subscribe([this](std::int64_t) { FireSingleShot(); })
                   .AddTo(*this);
}

void MachineGunController::Stop() {
  if (!disposable) return;
  disposable->Dispose();
  disposable.reset();
}

void MachineGunController::OnDestroy() { Stop(); }

}  // namespace Game
