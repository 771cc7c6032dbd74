#pragma once
// The gate's messages and the captions it adds to the register's windows,
// in the module's language now (Portuguese in the code, Spanish and English
// in translations/*.ts, context "Portaria").
#include <QDateTime>
#include <QString>

class QWidget;

namespace visits::gate {

// The message of that id ("CONFIRMA_SAIDA", ...); the id itself when unknown.
QString gateText(const char *id);

// A date and time as the gate's messages show it: "dd/mm/yyyy hh:nn".
QString whenText(const QDateTime &value);

// Captions and hints of the controls the gate adds to a window, found by
// objectName (buttons, menu items, labels), following the module's language.
void translateGateControls(QWidget *window);

} // namespace visits::gate
