#include "engine/host/Host.h"

#include <csignal>

namespace Engine {

namespace {
volatile std::sig_atomic_t quitRequested = 0;

void OnQuitSignal(int) { quitRequested = 1; }
}  // namespace

void Host::RequestQuit() { quitRequested = 1; }
bool Host::QuitRequested() { return quitRequested != 0; }
void Host::ClearQuitRequest() { quitRequested = 0; }

void Host::QuitOnSignals() {
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
}

}  // namespace Engine
