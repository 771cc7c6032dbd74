#pragma once
// A visitor's badge: what it shows, read from the database when it is
// printed, and its printing through the report engine's print dialog or
// into a PDF file. Its QR code holds the visit number as digits, which is
// what a keyboard-wedge scanner types into "Saída rápida" to record the exit.
#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

class QWidget;

namespace visits::gate {

struct BadgeContent {
    qint64 number = 0;
    QString name;
    QString company;  // the visitor's firm
    QString employee; // the employee visited
    QDateTime entry;  // invalid when the visit has none
    QString plantName;
    QImage plantLogo; // null when the plant has none
};

// The visit as stored, with the plant of the session (the company's name
// and logo that the reports print). Throws when the visit does not exist.
BadgeContent readBadge(qint64 visitNumber);

// What the QR code holds: the visit number as the quick exit reads it.
QByteArray badgeCode(qint64 visitNumber);

// The badge on the label of the module's settings, through the print dialog;
// false when the guard cancels it.
bool printBadge(qint64 visitNumber, QWidget *parent);
// The same badge into a PDF file chosen in the save dialog; false when cancelled.
bool saveBadgePdf(qint64 visitNumber, QWidget *parent);

} // namespace visits::gate
