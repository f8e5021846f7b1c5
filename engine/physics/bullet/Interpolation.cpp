// Interpolation of drawn poses: a body that asks for it (Rigidbody::SetInterpolation) shows,
// from the end of the frame's fixed steps to the start of the next frame's, the pose between
// its last two simulated ones, so that 50 steps a second drawn at 60 frames a second move
// evenly. The simulation, FixedUpdate and the teleport check see the simulated poses only.
#include <algorithm>

#include "engine/core/Math.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {

void SortByDepth(std::vector<std::pair<int, BodyState*>>& list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
}

}  // namespace

void PhysicsWorld::Impl::RecordStepPoses() {
  for (auto& bp : bodies) {
    BodyState& b = *bp;
    if (!b.body || !b.rb->interpolation) {
      b.havePoses = false;
      continue;
    }
    const Transform& t = b.rb->transform();
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    if (!b.havePoses || b.snapPoses) {
      b.previousPosition = position;
      b.previousRotation = rotation;
    } else {
      b.previousPosition = b.currentPosition;
      b.previousRotation = b.currentRotation;
    }
    b.currentPosition = position;
    b.currentRotation = rotation;
    b.havePoses = true;
    b.snapPoses = false;
  }
}

void PhysicsWorld::Impl::ShowInterpolated(float alpha) {
  // Only bodies that nothing moved since the last step show a drawn pose: a transform the game
  // wrote is a teleport for the next step to take up.
  bool any = false;
  for (auto& bp : bodies) {
    bp->showing = false;
    bp->displaced = false;
    any = any || (bp->body && bp->havePoses && bp->rb->interpolation);
  }
  if (!any) return;
  writeOrder.clear();
  for (auto& bp : bodies) {
    BodyState& b = *bp;
    if (b.body && b.rb->transform().LocalToWorldMatrix() == b.lastMatrix) writeOrder.emplace_back(Depth(b), &b);
  }
  // Parents first, so that a drawn child is placed against its parent's drawn pose.
  SortByDepth(writeOrder);
  for (auto& [depth, bp] : writeOrder) {
    BodyState& b = *bp;
    if (!b.havePoses || !b.rb->interpolation) continue;
    const Vector3 position = glm::mix(b.previousPosition, b.currentPosition, alpha);
    const Quaternion rotation = Slerp(b.previousRotation, b.currentRotation, alpha);
    b.rb->transform().SetPositionAndRotation(position, rotation);
    b.showing = true;
  }
  // Every body whose transform now differs from its simulated one, the drawn bodies and those
  // below them, remembers what it shows.
  for (auto& [depth, bp] : writeOrder) {
    BodyState& b = *bp;
    const Matrix4& m = b.rb->transform().LocalToWorldMatrix();
    if (m == b.lastMatrix) continue;
    b.displaced = true;
    b.displayMatrix = m;
  }
}

void PhysicsWorld::Impl::RestoreSimulatedPoses() {
  writeOrder.clear();
  for (auto& bp : bodies) {
    BodyState& b = *bp;
    if (!b.displaced) continue;
    // Moved by the game since it was drawn: left as the game put it (a teleport).
    const bool untouched = b.rb->transform().LocalToWorldMatrix() == b.displayMatrix;
    b.displaced = false;
    if (untouched) writeOrder.emplace_back(Depth(b), &b);
  }
  SortByDepth(writeOrder);
  for (auto& [depth, bp] : writeOrder)
    if (bp->showing) bp->rb->transform().SetPositionAndRotation(bp->currentPosition, bp->currentRotation);
  // Back where the simulation has them (to rounding): not a teleport.
  for (auto& [depth, bp] : writeOrder) {
    bp->showing = false;
    bp->lastMatrix = bp->rb->transform().LocalToWorldMatrix();
  }
  for (auto& bp : bodies) bp->showing = false;
}

}  // namespace Engine
