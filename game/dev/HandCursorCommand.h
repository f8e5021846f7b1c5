#pragma once
// HandCursorCommand ("hand", "hand on", "hand off"): turns the hand cursor of promotional videos
// (Tavrel::Capture::HandCursor) on or off, or over without a word; replies with its state.
// Development builds only.
#if !VELMORANT_RELEASE
#include "kit/commanddebug/Command.h"

namespace Game::Dev {

class HandCursorCommand : public Tavrel::CommandDebug::Command {
 public:
  static constexpr const char* ON_REPLY = "ハンドカーソル: オン";
  static constexpr const char* OFF_REPLY = "ハンドカーソル: オフ";
  static constexpr const char* MISSING_REPLY = "ハンドカーソルがありません";
  std::string name() const override { return "hand"; }
  std::string shortDescription() const override { return "hand [on|off] :ハンドカーソルを切り替える"; }
  void Execute(const std::vector<std::string>& args) override;
};

}  // namespace Game::Dev
#endif
