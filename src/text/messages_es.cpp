// The Spanish texts of the program.
#include "text/messages.h"

namespace quilbo {

// Spanish texts, in the order of the Message list. They are kept exactly as the program has
// always shown them, spelling and padding included.
extern const char* const kSpanishMessages[size_t(Message::Count)];
const char* const kSpanishMessages[size_t(Message::Count)] = {
    "Este programa requiere 540kb,  580kb es recomendado.",  // OutOfMemory
    "raton boton izquierdo para spray    ",                  // HintSpray
    "manten boton izq para cortar :save  ",                  // HintCut
    "manten boton izquierdo para elipse  ",                  // HintCircle
    "pulsa boton izq para rellenar zona  ",                  // HintFill
    "manten boton izquierdo para cuadrado",                  // HintSquare
    "raton boton izquierdo para borrar   ",                  // HintEraser
    "manten boton izquierdo para linea   ",                  // HintLine
    "raton boton izq para pintar pixel   ",                  // HintPencil
    "     USE EL TECLADO O EL RATON     ",                   // EnterNamePrompt
    "                                    ",                  // BlankMessageLine
    "  FICHERO YA EXISTENTE REEMPLAZAR ? ",                  // OverwriteQuestion
    "          FICHERO NO SALVADO        ",                  // FileNotSaved
    "ERROR DE ENTRADAS Y SALIDAS NUMERO ",                   // IoErrorDefault
    "   PULSE UNA TECLA PARA CONTINUAR",                     // HelpFooter
    "NO HAY MEMORIA PARA DAR INFORMACION ",                  // HelpNoMemory
};

// The texts of the I/O result codes that have one; other codes show the default text. The text of
// code 18 holds the byte 0xA0, a letter the font cannot draw, so only its first part shows.
extern const IoErrorText kSpanishIoErrors[];
extern const size_t kSpanishIoErrorsCount;
const IoErrorText kSpanishIoErrors[] = {
    {2, "Fichero no encontrado               "},
    {3, "Path no encontrado                  "},
    {5, "Acceso denegado                     "},
    {6, "Descriptor no valido                "},
    {8, "No hay suficiente memoria           "},
    {10, "Entorno no valido                  "},
    {11, "Formato no valido                  "},
    {12, "INVALIDO CODIGO DE ACCESO          "},
    {15, "NUMERO DE UNIDAD INVALIDO          "},
    {18,
     "No hay m\xA0"
     "s ficheros                "},
    {100, "LECTURA DE DISCO ERRONEA           "},
    {101, "ESCRITURA DE DISCO ERRONEA         "},
    {120, "ESTE GRAFICO NO ES DE 8 BITS 256C  "},
    {130, "FORMATO GRAFICO NO ES DE 320X200   "},
    {150, "DISCO PROTEGIDO CONTRA ESCRITURA   "},
    {151, "DRIVER EN MAL ESTADO               "},
    {152, "DriveR NO PREPARADO                "},
};
const size_t kSpanishIoErrorsCount = sizeof(kSpanishIoErrors) / sizeof(kSpanishIoErrors[0]);

}  // namespace quilbo
