#pragma once
// Ties a tunable property of ABTestGroup to one test group: the property reads its option from
// the test group string of this index (1 to 8).
namespace Game::Data {

class ABTestGroupAttribute {
 public:
  explicit constexpr ABTestGroupAttribute(int index) : index(index) {}
  /// The test group index, from 1.
  constexpr int Index() const { return index; }

 private:
  int index;
};

}  // namespace Game::Data
