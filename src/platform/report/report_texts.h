#pragma once
// The report engine's own messages, in the module's active language
// (Portuguese here, Spanish and English from translations/*.ts).
#include <QString>

namespace visits::report {

// The message `key` ("NEW_PAGE", ...) in the active language; the key itself
// when there is no such message.
QString reportText(const char *key);

} // namespace visits::report
