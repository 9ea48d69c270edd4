#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace quilbo {

struct AnimationSequence;

// What the keeping of the recovery file must know to find the sprite wherever it is: on the
// screen, under a panel, or in the UndoBlock while the Animation panel or the workshop has it.
struct RecoveryWatch {
  // The screen blocks saved under panels and pages now open over the sprite's preview; while
  // there is one, the preview on the screen is not the sprite.
  std::vector<const uint8_t*> previewCovers;
  AnimationSequence* openAnimation = nullptr;  // the Animation panel's sequence while it is open
  bool workshopOpen = false;
  // A sequence brought back from a recovery file: the Animation panel's next opening starts
  // with it instead of an empty one.
  std::shared_ptr<AnimationSequence> keptAnimation;

  void cover(const uint8_t* background) { previewCovers.push_back(background); }
  void uncover(const uint8_t* background) {
    previewCovers.erase(std::remove(previewCovers.begin(), previewCovers.end(), background),
                        previewCovers.end());
  }
};

}  // namespace quilbo
