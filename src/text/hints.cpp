// The hint shown on the message line when a tool is selected.
#include "text/hints.h"

#include "text/font.h"
#include "text/messages.h"

namespace quilbo {

namespace {

Message hintOf(char tool) {
  switch (tool) {
    case tool::kSpray:
      return Message::HintSpray;
    case tool::kCut:
      return Message::HintCut;
    case tool::kCircle:
      return Message::HintCircle;
    case tool::kFill:
      return Message::HintFill;
    case tool::kSquare:
      return Message::HintSquare;
    case tool::kEraser:
      return Message::HintEraser;
    case tool::kLine:
      return Message::HintLine;
    case tool::kContinualLine:
      return Message::HintPencil;  // it paints like the pencil
    default:
      // A character matched by no case above still gets a valid id.
      return Message::HintPencil;
  }
}

}  // namespace

void showToolHint(Program& p, char tool) {
  showMessage(p, message(p.editor.language, hintOf(tool)));
}

}  // namespace quilbo
