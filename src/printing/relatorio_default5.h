#pragma once
// The page template of the module's reports: A4 portrait with 10 mm margins,
// Arial 10, a page header with the company's logo and the report's title,
// and a page footer with the system's name, the date and time of issue and
// the page number. The listing derives from it; it is never printed alone.
#include "platform/report/printables.h"
#include "platform/report/report.h"

namespace visits::printing {

class TF_Relatorio_Default5 : public report::Report {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default5(QObject *parent = nullptr);

    report::Band *QRBand2;           // page header
    report::Picture *QRImage1;       // the company's logo, stretched
    report::Label *QRLabel1;         // the report's title
    report::HorizontalLine *QRShape2;
    report::Band *QRBand4;           // page footer
    report::Label *QRLabel4;         // " KORVE - Sistemas Corporativos"
    report::Label *QRLabel5;         // "Emissão:"
    report::SystemData *QRSysData1;  // date and time of issue
    report::Label *QRLabel6;         // "Página:"
    report::SystemData *QRSysData2;  // page number
    report::HorizontalLine *ShapeRodape;

    // Handlers of the report's and the page header's before-print events;
    // both run the logo step.
    virtual void QuickRepBeforePrint(report::Report &sender);
    virtual void QRBand2BeforePrint(report::Band &sender);

    bool logoCarregado() const { return logoCarregado_; }

    // Turns the page to A4 landscape, the footer's right-hand items moving
    // with the wider page; a page that is landscape already stays as it is.
    void setLandscape();

protected:
    // Loads the company's logo into QRImage1 once per report: no logo or an
    // unreadable one leaves the picture empty, without a message.
    void CarregaLogo();

private:
    bool logoCarregado_ = false;
};

} // namespace visits::printing
