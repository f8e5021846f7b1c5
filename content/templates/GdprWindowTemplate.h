#pragma once
// The template "Prefabs/GdprWindow": the consent window, a dimmed full-screen backdrop (it
// takes every touch) with a panel: a title, a short explanation, a large "ACCEPT" button and a
// "Privacy policy" button below it.
namespace Content {

class GdprWindowTemplate {
 public:
  static constexpr const char* PATH = "Prefabs/GdprWindow";
  static void Register();
};

}  // namespace Content
