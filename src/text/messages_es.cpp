#include "text/messages.h"

namespace quilbo {

extern const char* const kSpanishMessages[size_t(Message::Count)];
const char* const kSpanishMessages[size_t(Message::Count)] = {
    "Este programa requiere 540kb,  580kb es recomendado.",  // OutOfMemory
};

}  // namespace quilbo
