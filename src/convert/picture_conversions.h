#pragma once
// 320 x 200 PCX pictures to PNG and back.
#include "convert/conversion_steps.h"

namespace quilbo::convert {

bool pcxToPng(const ConvertRequest& request, Outcome& outcome);
bool pngToPcx(const ConvertRequest& request, Outcome& outcome);

}  // namespace quilbo::convert
