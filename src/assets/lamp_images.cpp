// The pixels of the lit and unlit lamps.
#include "assets/lamp_images.h"

#include <vector>

#include "assets/panel_picture.h"
#include "platform/image_block.h"

namespace quilbo {

const uint8_t* ledOnImage() {
  static const std::vector<uint8_t> image = makeImage(7, 3, panel_colour::kLampOn);
  return image.data();
}

const uint8_t* ledOffImage() {
  static const std::vector<uint8_t> image = makeImage(7, 3, panel_colour::kLampOff);
  return image.data();
}

}  // namespace quilbo
