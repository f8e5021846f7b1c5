#pragma once
// IShieldBearer: a person that a normal bullet may meet with a raised shield. A bullet that
// touches a "Person" asks the first one above the collider whether its shield is up, and stops
// there if so (the enemy decides what the hit does).
namespace Game {

class IShieldBearer {
 public:
  virtual ~IShieldBearer() = default;
  /// The shield is up: a normal bullet stops on this person.
  virtual bool IsShielded() const = 0;
};

}  // namespace Game
