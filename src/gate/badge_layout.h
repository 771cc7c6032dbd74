#pragma once
// The badge laid out by the report engine on one label: the plant's logo
// and name along the top, the visitor's name large, the firm, the employee
// visited and the entry below it, and the QR code of the visit number with
// the number written under it. On a label wider than high the QR code stands
// to the right of the texts, else below them; it is as large as the label
// leaves room for. A label too small for a readable badge is an error.
#include "gate/badge.h"
#include "platform/report/report.h"

#include <QSizeF>

namespace visits::gate {

class BadgeReport : public report::Report {
    Q_OBJECT
public:
    BadgeReport(const BadgeContent &badge, QSizeF labelMm, QObject *parent = nullptr);
};

} // namespace visits::gate
