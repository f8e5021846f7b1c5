#pragma once
// ChangeLevelCommand ("l {level}"): sets the player record's levelCompleteCount to level - 1
// (saved with the record's next save) and has the game manager load the level of index
// level - 1. Without an argument it replies "レベルの数字が空なので次のレベルに行きます" and
// goes to the level after the current one (levelCompleteCount + 2). Text that is not a 32-bit
// integer, and a level below 1 (no negative index reaches the game manager), is answered
// with "パラメーターが不正です: " and the text and changes nothing. The game manager's own
// level number stays as it was. Reply: "レベル{level}に設定しました".
// Development builds only.
#if !VELMORANT_RELEASE
#include "kit/commanddebug/Command.h"

namespace Game::Dev {

class ChangeLevelCommand : public Tavrel::CommandDebug::Command {
 public:
  std::string name() const override { return "l"; }
  std::string shortDescription() const override { return "l {level} : 次のレベルを設定する"; }
  void Execute(const std::vector<std::string>& args) override;

 protected:
  /// Loads the level of this zero-based index through the scene's game manager; false when
  /// the scene has none.
  virtual bool LoadLevelIndex(int index);
};

}  // namespace Game::Dev
#endif
