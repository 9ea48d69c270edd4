// The English texts of the program.
#include "text/messages.h"

namespace quilbo {

// English texts, in the order of the Message list. They are kept exactly as the program has
// always shown them, spelling and padding included.
extern const char* const kEnglishMessages[size_t(Message::Count)];
const char* const kEnglishMessages[size_t(Message::Count)] = {
    "Is required 540kb for this program, 580kb is recommended.",  // OutOfMemory
    "MOUSE LEFT BUTTON FOR SPRAY         ",                       // HintSpray
    "HOLD MOUSE LEFT BUTTON FOR CUT:SAVE ",                       // HintCut
    "HOLD MOUSE LEFT BUTTON FOR CIRCLE   ",                       // HintCircle
    "MOUSE LEFT BUTTON FOR FILL AREA     ",                       // HintFill
    "HOLD MOUSE LEFT BUTTON FOR SQUARE   ",                       // HintSquare
    "MOUSE LEFT BUTTON FOR ERASE         ",                       // HintEraser
    "HOLD MOUSE LEFT BUTTON FOR LINE     ",                       // HintLine
    "MOUSE LEFT BUTTON FOR PAINT PIXEL   ",                       // HintPencil
    "   USE THE MOUSE OR THE KEYBOARD    ",                       // EnterNamePrompt
    "                                    ",                       // BlankMessageLine
    "   FILE ALREADY EXISTS OVERWRITE ?  ",                       // OverwriteQuestion
    "           FILE NOT SAVING          ",                       // FileNotSaved
    "ERROR DE ENTRADAS Y SALIDAS NUMERO ",                        // IoErrorDefault
    "   PRESS ANY KEY FOR CONTINUE    ",                          // HelpFooter
    " NOT ENOUGH MEMORY FOR INFORMATION  ",                       // HelpNoMemory
};

// The texts of the I/O result codes that have one; other codes show the default text.
extern const IoErrorText kEnglishIoErrors[];
extern const size_t kEnglishIoErrorsCount;
const IoErrorText kEnglishIoErrors[] = {
    {1, "Invalid function number             "},   {2, "File not found                      "},
    {3, "Path not found                      "},   {4, "Too many open files                 "},
    {5, "File access denied                  "},   {6, "Invalid file handle                 "},
    {12, "Invalid file access code            "},  {15, "Invalid drive number                "},
    {16, "Cannot remove current directory     "},  {17, "Cannot rename across drives         "},
    {18, "No more files                       "},  {100, "Disk read error                     "},
    {101, "Disk write error                    "}, {120, "THIS GRAPHIC NOT IS 8 BITS FORMAT   "},
    {130, "THIS GRAPHIC NOT IS 320 X 200 FORMAT"}, {150, "Disk is write-protected             "},
    {151, "Bad drive request struct length     "}, {152, "Drive not ready                     "},
};
const size_t kEnglishIoErrorsCount = sizeof(kEnglishIoErrors) / sizeof(kEnglishIoErrors[0]);

}  // namespace quilbo
