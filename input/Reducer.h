#pragma once
// A reducer turns a state into a new state of the same type.
#include <functional>

namespace HC::Reactive::Input {

template <class TState>
using Reducer = std::function<TState(const TState&)>;

}  // namespace HC::Reactive::Input
