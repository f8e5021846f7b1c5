#pragma once
// Registers every template of the game (object prefabs built by code) with the engine.
namespace Content {

class ContentTemplates {
 public:
  /// Idempotent: registering again replaces the same templates.
  static void RegisterAll();
};

}  // namespace Content
