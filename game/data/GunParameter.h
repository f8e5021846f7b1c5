#pragma once
// Flight tuning of one gun.
namespace Game::Data {

struct GunParameter {
  /// Height at which the player's character is placed when it is created (units).
  float StartHeight = 30;
  /// The gun's extra downward acceleration is GravityMultiplier x 9.81 units/s², every step.
  float GravityMultiplier = 1.5f;
  /// Speed given to the gun by the recoil of one shot (units/s); the camera's zoom reaches its
  /// far end at this speed.
  float ShootPower = 20;
  /// Spin one shot adds to or sets on the gun, in turns per second (x 2π for rad/s).
  float RotationSpeedMultiplier = 1;
  /// The character's maximum angular speed is MaxRotationSpeed + 2π rad/s.
  float MaxRotationSpeed = 3;
};

}  // namespace Game::Data
