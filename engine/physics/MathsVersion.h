#pragma once
// The maths a run of this build depends on: the engine's elementary functions
// (engine/core/Elementary.h) and the physics library that calls them, its version and how it was
// built to call them. Two builds with the same value compute the same bits for the same input on
// every host; a replay recorded under another value would come out differently, so it is refused.
#include <string>

namespace Engine {

/// E.g. "elementary1-bullet324.1": letters, digits, '.', '-', no spaces.
std::string MathsVersion();

}  // namespace Engine
