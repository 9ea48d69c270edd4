// The pixels of the arrow pointer.
#include "assets/arrow_pointer.h"

namespace quilbo {

namespace {

// Width-1 and height-1 (6, 6), then the rows from the top.
constexpr uint8_t kArrow[4 + 49] = {
    6,   0,   6,   0,                   //
    0,   229, 229, 229, 229, 0,   0,    //
    229, 255, 255, 255, 229, 0,   0,    //
    229, 255, 255, 229, 0,   0,   0,    //
    229, 255, 229, 255, 229, 0,   0,    //
    229, 229, 0,   229, 255, 229, 0,    //
    0,   0,   0,   0,   229, 255, 229,  //
    0,   0,   0,   0,   0,   229, 255,  //
};

}  // namespace

const uint8_t* arrowPointer() {
  return kArrow;
}

}  // namespace quilbo
