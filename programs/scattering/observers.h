// What a run of the scattering program tells those who watch it (the trajectory CSV, the page's
// Save data, tests): each projectile once it is integrated, and each beam once it is complete.
// An observer is a function and a context pointer handed back to it, so that several watchers
// need no static of their own.
#pragma once

namespace scattering {

// Called after each projectile has been integrated, before it is drawn: the pass (from 1),
// the projectile (from 1) and how many of its 200 time points are valid (fewer when a result
// went beyond the range of Real). None by default.
using ProjectileObserver = void (*)(void* context, int pass, int projectile, int validPoints);
void SetProjectileObserver(ProjectileObserver observer, void* context = nullptr);

// Called when the beam of a pass is complete, every projectile of it observed (a beam cut short
// by the program's end is never reported): the pass (from 1). None by default.
using BeamEndObserver = void (*)(void* context, int pass);
void SetBeamEndObserver(BeamEndObserver observer, void* context = nullptr);

// Called after each projectile has been drawn: its number (from 1) and the beam's count, so
// that a host can say how far the beam is. None by default.
using BeamProgressObserver = void (*)(int projectile, int count);
void SetBeamProgressObserver(BeamProgressObserver observer);

// For the program: the observers called, where there are any.
void ObserveProjectile(int pass, int projectile, int validPoints);
void ObserveBeamEnd(int pass);
void ObserveBeamProgress(int projectile, int count);

// Every observer back to none.
void ResetObservers();

}  // namespace scattering
