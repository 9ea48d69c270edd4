#pragma once
// The timelapse of the sprite's own history, written beside the work when a host asks for it
// (the window's Ctrl+F6, the page's Timelapse button).
#include <string>

#include "state/program.h"

namespace quilbo {

// NAME-timelapse.gif for a sprite with a name, else the first free quilbo-NNN.gif (001..999);
// empty when none is free.
std::string timelapseFileName(const Program& p);

// On the main screen: every timelapse asked for since the last look is written (one file for
// all), the message line says so, and the host is told the file's name.
void writeRequestedTimelapse(Program& p);

}  // namespace quilbo
