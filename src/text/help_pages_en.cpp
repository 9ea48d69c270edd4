// The English help pages.
#include <array>

#include "text/help_pages.h"

namespace quilbo {

namespace {

// Holds the English wording of the help pages as constant rows, each a y and a string, with one
// table at the end that gathers the pages by HelpPage value. helpPageLines() picks a page's span
// from that table, and drawPage() draws its rows in order at x = 69, inside the frame that
// drawHelpFrame() has just filled. The layout lives in these numbers: the title at 17, the body
// from 30 in steps of 8, and a skipped step as a blank line. drawPage() does not wrap, so a long
// sentence is split into rows by hand.
constexpr HelpLine kSpray[] = {
    {17, "       INFORMATION ABOUT  SPRAY"},
    {30, "PRESS THE LEFT BUTTON FOR SPRAY    "},
    {38, "PRESS THE RIGHT BUTTON TO CHANGE   "},
    {46, "THE COLOR:                         "},
    {54, "PRESS THE LEFT BUTTON ONTO SELECTED"},
    {62, "SPRAY ICON: YOU CAN ADJUST THE SIZE"},
    {70, "OF YOUR SPRAY:"},
    {86, "<IF YOU WANT TO USE THE CURSOR KEY>"},
    {94, "PRESS RETURN FOR SPRAY:"},
    {102, "PRESS THE ZERO=INS WITH THE NUM    "},
    {110, "LOCK <ON> TO CHANGE THE CURRENT "},
    {118, "COLOR:"},
};

// Where two rows share a source line they read left to right, then down. Every row starts at x =
// 69, so leading blanks place the title: with 7 pixels a character, five blanks put its first
// letter at 69 + 5 * 7 = 104.
constexpr HelpLine kCut[] = {
    {17, "     INFORMATION ABOUT CUT   "},       {30, "HOLD THE LEFT BUTTON TO CUT THE    "},
    {38, "SELECT AREA; WHEN AN AREA IS MARKED"}, {46, "IT MAY BE SAVED LIKE A INDEPENDENT "},
    {54, "SPRITE WITH THE OPTION SAVE IN THE"},  {62, "FILES PANEL: "},
};

// The step from 46 to 62 leaves row 54 empty, which sets the colour advice apart from the drawing
// advice.
constexpr HelpLine kCircle[] = {
    {17, "      INFORMATION ABOUT CIRCLE"},      {30, "HOLD THE LEFT BUTTON DOWN TO DRAW  "},
    {38, "THE CIRCLE; USE THE MOUSE TO CHOOSE"}, {46, "THE RADIO AND THE ANGLE:"},
    {62, "TO CHOOSE THE CURRENT COLOR; PRESS"},  {70, "THE RIGHT BUTTON OVER THE COLOR:"},
};

// Two skipped rows, 70 and 94, split the body into mouse use, colour choice and keyboard use.
constexpr HelpLine kFill[] = {
    {17, "    INFORMATION ABOUT FILL    "},
    {30, "PRESS THE LEFT BUTTON TO FILL THE  "},
    {38, "SELECT AREA WITH THE CURREN COLOR: "},
    {46, "THE AREA IS INTERIOR IF IT IS      "},
    {54, "CLOSED OR THE AREA IS EXTERIOR IF  "},
    {62, "IT IS THE SELECT AREA:         "},
    {78, "TO CHOOSE THE CURRENT COLOR PRESS "},
    {86, "THE RIGHT BUTON OVER THE COLOR:"},
    {102, "<IF YOU WONT TO USE THE CURSOR KEY>"},
    {110, "PRESS RETURN FOR FILL:"},
    {118, "PRESS THE ZERO=INS KEY WITH THE"},
    {126, "NUM=LOCK ON TO CHANGE THE CURRENT"},
    {134, "COLOR:"},
};

// Reached by arithmetic, not by a case of its own: toolPage() turns tool '5' into '5' - '1' = 4,
// the value of HelpPage::Square.
constexpr HelpLine kSquare[] = {
    {17, "      INFORMATION ABOUT SQUARE  "},    {30, "HOLD THE LEFT BUTTON TO DRAW THE   "},
    {38, "SQUARE: USE THE MOUSE TO CHOOSE THE"}, {46, "NOLES LENGTH:"},
    {62, "TO CHOOSE THE CURREN COLOR PRESS"},    {70, "THE RIGHT BUTTON OVER THE COLOR:"},
};

// No step is skipped here, so the eight body rows end at 30 + 7 * 8 = 86.
constexpr HelpLine kEraser[] = {
    {17, " INFORMATION ABOUT ERASER"},
    {30, "PRESS THE LEFT BUTTON TO ERASE   "},
    {38, "THE SELECT AREA WITH THE CURRENT "},
    {46, "PRESS THE LEFT BUTTON ONTO SELECTED"},
    {54, "ERASER ICON: YOU CAN ADJUST THE"},
    {62, "SIZE OF YOUR ERASER: USE ITS FOR"},
    {70, "DRAW:"},
    {78, "TO CHOOSE THE CURREN COLOR PRESS"},
    {86, "THE RIGHT BUTON OVER THE COLOR:"},
};

constexpr HelpLine kLine[] = {
    {17, "       INFORMATION ABOUT LINE"},      {30, "HOLD THE LEFT BUTTON TO DRAW THE "},
    {38, "LINE; USE THE MOUSE TO CHOOSE THE "}, {46, "LENGTH AND THE DIRECTION:"},
    {62, "TO CHOOSE THE CURREN COLOR PRESS"},   {70, "THE RIGHT BUTON OVER THE COLOR:"},
};

// Besides tool '8', this page serves as the fallback: toolPage() returns it for a tool character
// outside '1' to '9'.
constexpr HelpLine kPencil[] = {
    {17, "   INFORMATION ABOUT PENCIL"},
    {30, "PRESS THE LEFT BUTTON TO PAINT A"},
    {38, "PIXEL WITH THE CURREN COLOR:"},
    {54, "TO CHOOSE THE CURREN COLOR PRESS"},
    {62, "THE RIGHT BUTON OVER THE COLOR:"},
    {78, "<IF YOU WONT TO USE THE CURSOR KEY>"},
    {86, "PRESS RETURN FOR PAINT:"},
    {94, "PRESS THE ZERO=INS KEY WITH THE"},
    {102, "NUM=LOCK ON TO CHANGE THE CURRENT"},
    {110, "COLOR:"},
};

// The last page found by tool number, '9' giving value 8. A page inserted before it in HelpPage
// would shift the tools after that point onto wrong pages. The message-line hint for this tool is
// the pencil's, but the help page is its own.
constexpr HelpLine kContinualLine[] = {
    {17, "INFORMATION ABOUT CONTINUAL LINE"},    {30, "HOLD THE LEFT BUTTON TO DRAW THE "},
    {38, "LINE; USE THE MOUSE TO CHOOSE THE "},  {46, "LENGTH AND THE DIRECTION:"},
    {62, "THE NEXT LINES WILL JOIN TO THE    "}, {70, "LAST LINE:"},
    {86, "TO CHOOSE THE CURREN COLOR PRESS"},    {94, "THE RIGHT BUTON OVER THE COLOR:"},
};

// From here on contextPage() names the pages one by one, so their values need not match any key. A
// leading > opens an entry, and rows without it carry on the entry above.
constexpr HelpLine kFilesPanel[] = {
    {17, "  INFORMATION ABOUT FILES PANEL"},
    {30, ">LOAD: LOAD A SPRITE FROM DISK;"},
    {38, "PRESS ESC TO CANCEL:"},
    {46, ">SAVE: SAVE A SPRITE TO DISK;"},
    {54, "PRESS ESC TO CANCEL:"},
    {62, ">QUIT: QUIT THE PROGRAM; PRESS <Y="},
    {70, "N>  <RIGHT BUTTON TO CONTINUE; LEFT"},
    {78, "BUTTON TO QUIT>:"},
    {86, ">ESPA: CAMBIA ESPANOL<>INGLES:"},
    {94, ">DIR: SPRITES DIRECTORY PANEL:"},
    {102, ">ESC: QUIT THE PANEL:"},
    {110, ">BUTTON PCXSPR: CONVERT FORMAT PCX "},
    {118, "TO SPR; MERGE AND CUT SPRITES:"},
};

constexpr HelpLine kSpritesPanel[] = {
    {17, " INFORMATION ABOUT SPRITES PANEL"},
    {30, ">CLS: ERASE THE WHOLE SPRITES;  "},
    {38, "PRESS BACK TO CANCEL:"},
    {46, ">MERGE: MERGE TWO SPRITES;"},
    {54, "USE THE MOUSE TO SPOT THE SPRITE;"},
    {62, "PRESS ESC TO CANCEL:"},
    {70, ">ZOOM: CHANGE THE ZOOM:"},
    {78, ">BACK: RETURN TO THE LAST DRAWING "},
    {86, "A STEP; USE IT FOR THE ERRORS:"},
    {94, ">INVERSE: INVERT THE SPRITE:"},
    {102, ">DIR: SPRITES DIRECTORY PANEL:"},
    {110, ">ESC: QUIT THE PANEL:"},
};

// Contexts '3' and '4' put their background back at the same place, (164, 10), but have separate
// pages: this one and the next.
constexpr HelpLine kPalettePanel[] = {
    {17, " INFORMATION ABOUT PALETTE PANEL"},
    {30, ">LOAD: LOAD A PALETTE COLOR;       "},
    {38, "PRESS ESC TO CANCEL:"},
    {46, ">SAVE: SAVE THE CURREN PALETTE;"},
    {54, "PRESS ESC TO CANCEL:"},
    {62, ">SET: SET THE THREE BASIC COLOR;  "},
    {70, "RED;GREEN;BLUE OF THE CURRENT COLOR"},
    {78, ">INI: SET THE INITIAL COLORS:      "},
    {86, ">DIR: PALETTES DIRECTORY PANEL:"},
    {94, ">ESC: QUIT THE PANEL:"},
};

constexpr HelpLine kSetColourPanel[] = {
    {17, "INFORMATION ABOUT SET COLOR PANEL"},   {30, ">PRESS WITH THE MOUSE CURSOR THE   "},
    {38, "BUTTONS <> TO CHANGE THE BASIC     "}, {46, "COLOR; USE THE MOUSE LEFT BUTTON"},
    {54, "TO CHANGE SLOWLY; USE THE MOUSE "},    {62, "RIGHT BUTTON TO CHANGE QUICKLY:"},
    {70, ">COLOR: SHOW THE CHANGES IN THE "},    {78, "CURRENT COLOR:"},
    {86, ">C: BACK TO THE ORIGIN COLOR:"},       {94, ">ESC: QUIT THE PANEL:"},
};

// The one page with a sequel: showHelpPage() tests for it, waits for a key or button, then draws
// the second page. Text moved between the two must keep each above the lower rule at y = 156.
constexpr HelpLine kAnimationPanel[] = {
    {17, "INFORMATION ABOUT ANIMATION PANEL  "},
    {30, ">LOAD: LOAD A ANIMATION FROM DISK; "},
    {38, "PRESS ESC TO CANCEL:"},
    {46, ">SAVE: SAVE ANIMATION ON DISK      "},
    {54, "PRESS ESC TO CANCEL"},
    {62, ">SET: QUIT ANIMATION PANEL TO SET  "},
    {70, "THE SPRITE SELECTED BY THE CURRENT "},
    {78, "SPRITE POINTER:"},
    {86, ">NAME: CHANGES OR INTRODUCES THE   "},
    {94, "NAME OF THE SELECTED SPRITE:"},
    {102, ">DIR: ANIMATION DIRECTORY PANEL:"},
    {110, ">ESC: QUIT THE PANEL:"},
};

// No context leads here directly. The frame is drawn afresh first and its filled bar covers the
// first page, so these rows need no padding to hide longer ones. The title is repeated because the
// new frame wipes it too.
constexpr HelpLine kAnimationPanelSecond[] = {
    {17, "INFORMATION ABOUT ANIMATION PANEL  "},
    {30, ">PLAY BUTTON: PLAY ANIMATION:"},
    {38, ">BUTTON >: PRESS IT TO AHEAD:"},
    {46, ">BUTTON <: PRESS IT TO BEHIND:"},
    {54, ">DIR: SPRITES DIRECTORY PANEL:"},
    {62, ">TIME: TIMINGS PANEL:"},
    {70, ">PRESS THE MOUSE POINTING AT THE   "},
    {78, "NAME OF THE SPRITE TO SELECT:   "},
    {86, "YOU CAN CHOSE THE ARROWS TO MOVE   "},
    {94, "THE ACTIVE SPRITE POINTER:"},
    {102, "USE THE MOUSE LEFT BUTTON TO MOVE "},
    {110, "SLOWLY; USE THE MOUSE RIGHT BUTTON "},
    {118, "TO MOVE QUICKLY:"},
};

// Context '6' shows this page over the bare main-screen picture, not over the caller's panel
// background.
constexpr HelpLine kTimePanel[] = {
    {17, "  INFORMATION ABOUT TIME PANEL"},
    {30, ">TIME: EXPOSURE TIME OF THE ACTIVE"},
    {38, "SPRITE; PRESS THE BUTTON <> AROUND "},
    {46, "THE VALUE TO CHANGE IT;            "},
    {54, "THE MOUSE LEFT BUTTON FOR SLOW AND "},
    {62, "THE RIGHT ONE FOR FAST:"},
    {70, ">NAME: NAME OF THE ACTIVE SPRITE:"},
    {78, "CHANGE THE ACTIVE SPRITE POINTER   "},
    {86, "PRESSING THE ARROWS BUTTONS;   "},
    {94, "THE MOUSE LEFT BUTTON FOR SLOW AND"},
    {102, "THE RIGHT ONE FOR FAST:"},
    {110, ">ALL: SET THE PRESSENT TIME TO ALL"},
    {118, "THE SPRITES:"},
    {126, ">DIR: SPRITES DIRECTORY PANEL:"},
    {134, ">ESC: QUIT THE PANEL:"},
};

// Contexts '7' and '9' both show this page, the first over the main-screen picture and the second
// over the panel background at (1, 10), so the wording has to suit both panels.
constexpr HelpLine kDirectoryPanels[] = {
    {17, " INFORMATION ABOUT DIRECTORY PANEL"},  {30, ">ESC: QUIT THE DIRECTORY PANEL:"},
    {38, "TO SELECT A NAME PRESS THE MOUSE   "}, {46, "POINTER AT THE CHOSEN NAMES:    "},
    {54, "TO SEE MORE FILE NAMES PRESS THE "},   {62, "ARROWS; THE LEFT BUTTON FOR SLOW"},
    {70, "AND THE RIGHT ONE FOR FAST:"},         {78, "WHEN YOU HAVE A SELECTED NAME PRESS"},
    {86, "ESC IN ORDER TO USE IT WITH THE "},    {94, "FUNCTION OF YOUR CHOICE: LOAD; SAVE;"},
    {102, "MERGE; ETC; IT MAY BE EDITED BY "},   {110, "PRESSING ONE OF THE AFOREMENTIONED"},
    {118, "FUNCTIONS OR SIMPLY RETURN TO "},     {126, "EXECUTE THE PROCESS: "},
};

// A full page: sixteen body rows from 30 to 150. One more would start at 158, below the lower
// rule's y of 156 and only 6 pixels above the footer at 164.
constexpr HelpLine kPcxsprPanel[] = {
    {17, " INFORMATION ABOUT PCXSPR PANEL"},
    {30, ">LOAD PCX: LOAD A FILE FROM DISK "},
    {38, "OF 320 X 200 X 256 COLORS:"},
    {46, ">SAVE PAL SAVE THE CURRENT PALETTE:"},
    {54, ">SAVE SPRITE: SAVE THE SPRITE"},
    {62, "BETWEEN THE CUT POINTERS:"},
    {70, "ORIGINALLY THESE POINTER ARE AS "},
    {78, "X1=0 Y1=0 X2=319 Y2=199:      "},
    {86, ">MERGE: MERGE THE SPRITE IN ALL"},
    {94, "THE SCREEN:                   "},
    {102, ">CLS: CLEAN THE SCREEN:"},
    {110, ">DIR: FOR ALL THE FILES:        "},
    {118, ">ESC: QUIT THE PANEL:"},
    {126, ">QUIT: EXIT OF MENU PCXSPR:"},
    {134, ">EDIT: THE MARKED AREA IN THE BOX;"},
    {142, "WHEN YOU FINISH THEN PUSH THE     "},
    {150, "BUTTON PCXSPR TO EDIT:             "},
};

}  // namespace

// English help pages, in the order of the HelpPage list; texts exactly as the program has
// always shown them, blanks and spelling included.
extern const std::array<std::span<const HelpLine>, size_t(HelpPage::Count)> kEnglishHelpPages;
// Entries are matched to pages by position alone. One too many fails to compile, but a missing one
// leaves an empty span at the end, and a swapped pair shows the wrong help. The spans point at the
// arrays above without copying them, and take each page's row count from its array, so adding a
// row needs no change here. The extern declaration before it matters: a const at namespace scope
// is otherwise private to its source file, and helpPageLines() could not link to it.
const std::array<std::span<const HelpLine>, size_t(HelpPage::Count)> kEnglishHelpPages = {
    kSpray,
    kCut,
    kCircle,
    kFill,
    kSquare,
    kEraser,
    kLine,
    kPencil,
    kContinualLine,
    kFilesPanel,
    kSpritesPanel,
    kPalettePanel,
    kSetColourPanel,
    kAnimationPanel,
    kAnimationPanelSecond,
    kTimePanel,
    kDirectoryPanels,
    kPcxsprPanel,
};

}  // namespace quilbo
