#pragma once
// Checks shared by the XML writers and readers.
#include <QString>

class QXmlStreamReader;

namespace visits::soap {

// Throws SoapError when the text holds a character XML cannot carry (a
// control character, an unpaired surrogate). The message names `what`,
// never the text, which may be a secret.
void checkXmlText(const QString &text, const QString &what);

// Throws SoapError with the reader's error and where in the answer it is:
// XML that is not well formed, or an element where the contract has text.
[[noreturn]] void throwReadError(const QXmlStreamReader &reader);

// True when the current element carries xsi:nil="true".
bool isNil(const QXmlStreamReader &reader);

} // namespace visits::soap
