#pragma once
// The template "Levels/Road": one 10-unit road piece, its surface at its origin's height, from
// its origin along +z, tagged "Road". Its mesh is the piece's first renderer (the one that
// takes the grey material on odd segments).
namespace Content {

class RoadTemplate {
 public:
  static constexpr const char* PATH = "Levels/Road";
  static void Register();
};

}  // namespace Content
