#pragma once
// The template "Prefabs/CoinGetEffect": a burst of nine gold coins (small spinning discs with
// bodies) and the floor they land on, all on the "Coin" layer, which touches nothing else.
namespace Content {

class CoinGetEffectTemplate {
 public:
  static constexpr const char* PATH = "Prefabs/CoinGetEffect";
  static constexpr int COIN_COUNT = 9;
  static void Register();
};

}  // namespace Content
