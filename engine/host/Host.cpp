/*
 * Joins two stop requests, a signal flag and the game's quit, which alone carries an exit code.
 */
#include "engine/host/Host.h"

#include <csignal>

#include "engine/platform/Application.h"

namespace Engine {

namespace {
volatile std::sig_atomic_t signalled = 0;

// Only stores a flag, since a signal handler may do little else.
void OnQuitSignal(int) { signalled = 1; }
}  // namespace

bool Host::StopRequested() { return signalled != 0 || Application::QuitRequested(); }
int Host::StopExitCode() { return Application::QuitRequested() ? Application::ExitCode() : 0; }
void Host::ClearSignal() { signalled = 0; }

void Host::QuitOnSignals() {
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
}

}  // namespace Engine
