#pragma once
// Reduce: a running state, starting at `initial`, advanced by each reducer received and emitted
// after each; the initial state is not emitted. Each subscriber keeps its own running state.
#include "engine/streams/Observable.h"
#include "input/Reducer.h"

namespace HC::Reactive::Input {

class ReducerExtension {
 public:
  template <class TState>
  static Engine::Observable<TState> Reduce(const Engine::Observable<Reducer<TState>>& reducerStream, TState initial) {
    return reducerStream.Scan(std::move(initial),
                              [](const TState& state, const Reducer<TState>& reducer) { return reducer(state); });
  }
};

}  // namespace HC::Reactive::Input
