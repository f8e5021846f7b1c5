#pragma once
// The template "Prefabs/OverlayRewardSampleItem": the sample reward of the reward overlay's
// developer launcher, a toy blaster (orange body, dark barrel and grip, a teal sight) about
// one unit long. Development builds only.
#if !VELMORANT_RELEASE
namespace Content {

class OverlayRewardSampleItemTemplate {
 public:
  static constexpr const char* PATH = "Prefabs/OverlayRewardSampleItem";
  static void Register();
};

}  // namespace Content
#endif
