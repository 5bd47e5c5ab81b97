// DESCRIPTION: the observers of a run of the scattering program (see observers.h).
#include "scattering/observers.h"

namespace scattering {
namespace {

// Keeps one watcher for each kind of event and forwards the run's reports to it. A setter replaces
// the previous watcher, and a report with none set does nothing.
struct Observers {
  ProjectileObserver projectile = nullptr;
  void* projectileContext = nullptr;
  BeamEndObserver beamEnd = nullptr;
  void* beamEndContext = nullptr;
  BeamProgressObserver beamProgress = nullptr;
};
Observers observers;

}  // namespace

// The context is kept as a bare pointer, so it must stay valid until it is replaced or reset.
void SetProjectileObserver(ProjectileObserver observer, void* context) {
  observers.projectile = observer;
  observers.projectileContext = context;
}

void SetBeamEndObserver(BeamEndObserver observer, void* context) {
  observers.beamEnd = observer;
  observers.beamEndContext = context;
}

void SetBeamProgressObserver(BeamProgressObserver observer) { observers.beamProgress = observer; }

void ObserveProjectile(int pass, int projectile, int validPoints) {
  if (observers.projectile != nullptr)
    observers.projectile(observers.projectileContext, pass, projectile, validPoints);
}

void ObserveBeamEnd(int pass) {
  if (observers.beamEnd != nullptr) observers.beamEnd(observers.beamEndContext, pass);
}

void ObserveBeamProgress(int projectile, int count) {
  if (observers.beamProgress != nullptr) observers.beamProgress(projectile, count);
}

// Assigning a fresh record clears the contexts along with the functions, so no pointer to a
// finished watcher is left behind.
void ResetObservers() { observers = Observers{}; }

}  // namespace scattering
