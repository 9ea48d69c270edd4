#include "text/messages.h"

namespace quilbo {

extern const char* const kEnglishMessages[size_t(Message::Count)];
const char* const kEnglishMessages[size_t(Message::Count)] = {
    "Is required 540kb for this program, 580kb is recommended.",  // OutOfMemory
};

}  // namespace quilbo
