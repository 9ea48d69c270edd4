/*
 * Prints pointer state, a few pixels and how many preview pixels differ after a pointer placement
 * and then a fill step; it asserts nothing, so its output has to be read.
 */
#include <gtest/gtest.h>
#include "editor_test_support.h"
#include "editor/tools.h"
namespace quilbo::testing {
TEST(ZzDebug, X) {
  ProgramFixture f;
  printf("ptr %d,%d saveUnder=%p pointer img0=%d now=%llu\n", f.p.pointer.x, f.p.pointer.y, (void*)f.p.pointer.saveUnder, f.p.pointer.image[5], (unsigned long long)f.m.nowUs());
  printf("preview(1,13)=%d frame(0,12)=%d zoom(68,16)=%d colour=%d tool=%c\n", f.pixel(1,13), f.pixel(0,12), f.pixel(68,16), f.p.editor.currentColour, f.p.editor.currentTool);
  auto before = previewArea(f.m);
  placePointer(f.p, 20, 30);
  auto after = previewArea(f.m);
  // Prints the first five differences only, while n counts them all.
  int n=0; for (size_t i=0;i<before.size();++i) if (before[i]!=after[i]) { if(n<5) printf("diff at %zu: %d -> %d\n", i, before[i], after[i]); n++; }
  printf("diffs %d\n", n);
  leftStep(f.p, fillStep, true);
  after = previewArea(f.m);
  // Still compared with the copy taken before the pointer was placed, so differences left by that
  // step count here too.
  n=0; for (size_t i=0;i<before.size();++i) if (before[i]!=after[i]) { if(n<5) printf("diff at %zu: %d -> %d\n", i, before[i], after[i]); n++; }
  printf("diffs after fill %d  before=%d now=%d\n", n, f.p.pointer.buttonsBefore, f.p.pointer.buttonsNow);
}
}
