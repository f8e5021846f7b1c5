#pragma once
// The template "Levels/Elevation": a block under a raised segment, 1 unit tall from its origin
// (the level scales it to the segment's height), 10 units along +z, tagged "Road".
namespace Content {

class ElevationTemplate {
 public:
  static constexpr const char* PATH = "Levels/Elevation";
  static void Register();
};

}  // namespace Content
