/*
 * Builds the header and footer bands common to the reports and puts the logo in when printing
 * starts. The constructor lays everything out for portrait and hooks two before-print events,
 * which both lead to the same logo step; a flag limits that step to one attempt. Turning the page
 * to landscape is a separate, later step that moves the items on the right of the footer.
 */
#include "printing/relatorio_default5.h"

#include "common/routines.h"
#include "platform/db/textformat.h"
#include "platform/report/text_metrics.h"

namespace visits::printing {

namespace {

// The design-time picture until the logo step replaces it: a blank 153 x 74.
QImage designPicture()
{
    QImage image(153, 74, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Date and time of issue in the module's short date and long time formats.
QString issueFormat()
{
    // The pattern is worked out while the report is being built, so a later change of the settings
    // does not reach a report that already exists.
    const db::FormatSettings &settings = db::formatSettings();
    return db::toQtDateTimePattern(settings.shortDateFormat, false) + QLatin1Char(' ') +
           db::toQtDateTimePattern(settings.longTimeFormat);
}

} // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5(QObject *parent) : report::Report(parent)
{
    setObjectName(QStringLiteral("Relatorio_Default5"));
    setTitle(QStringLiteral("Visualização"));
    setFont(report::reportFont(10));
    page().setMarginsMm({10, 10, 10, 10});

    QRBand2 = addBand(report::Band::Kind::PageHeader, QStringLiteral("QRBand2"));
    QRBand2->setHeight(56);
    QRImage1 = QRBand2->add<report::Picture>(QStringLiteral("QRImage1"));
    QRImage1->setGeometry(4, 2, 145, 47);
    QRImage1->setImage(designPicture());
    QRLabel1 = QRBand2->add<report::Label>(QStringLiteral("QRLabel1"), QStringLiteral("Título do Relatório"));
    QRLabel1->setFont(report::reportFont(14));
    QRLabel1->setGeometry(0, 26, 0, 23);
    QRLabel1->setAutoSize(true);
    QRLabel1->setAlignment(Qt::AlignRight);
    QRLabel1->setAlignToBand(true);
    QRLabel1->setTransparent(true);
    QRShape2 = QRBand2->add<report::HorizontalLine>(QStringLiteral("QRShape2"));
    // The picture (2 + 47) and the title (26 + 23) both end at 49, so the line starts right at
    // their lower edge.
    QRShape2->setTop(49);

    QRBand4 = addBand(report::Band::Kind::PageFooter, QStringLiteral("QRBand4"));
    QRBand4->setHeight(33);
    auto footerText = [this](report::Printable *printable, int left) {
        printable->setGeometry(left, 4, 0, 17);
        printable->setAutoSize(true);
        printable->setTransparent(true);
    };
    QRLabel4 = QRBand4->add<report::Label>(QStringLiteral("QRLabel4"), QStringLiteral(" KORVE - Sistemas Corporativos"));
    footerText(QRLabel4, 0);
    QRLabel4->setAlignToBand(true); // left-justified to the band
    QRLabel5 = QRBand4->add<report::Label>(QStringLiteral("QRLabel5"), QStringLiteral("Emissão:"));
    footerText(QRLabel5, 388);
    QRSysData1 = QRBand4->add<report::SystemData>(QStringLiteral("QRSysData1"), report::SystemData::Kind::DateTime);
    footerText(QRSysData1, 446);
    QRSysData1->setFormat(issueFormat());
    QRLabel6 = QRBand4->add<report::Label>(QStringLiteral("QRLabel6"), QStringLiteral("Página:"));
    footerText(QRLabel6, 624);
    QRSysData2 = QRBand4->add<report::SystemData>(QStringLiteral("QRSysData2"), report::SystemData::Kind::PageNumber);
    footerText(QRSysData2, 672);
    QRSysData2->setAlignment(Qt::AlignRight);
    QRSysData2->setAlignToBand(true);
    ShapeRodape = QRBand4->add<report::HorizontalLine>(QStringLiteral("ShapeRodape"));
    ShapeRodape->setTop(4);

    // The lambdas go through virtual methods, so a derived report changes the behaviour by
    // overriding the handler, without connecting again.
    beforePrint.connect([this](report::Report &sender) { QuickRepBeforePrint(sender); });
    QRBand2->beforePrint.connect([this](report::Band &sender) { QRBand2BeforePrint(sender); });
}

void TF_Relatorio_Default5::setLandscape()
{
    using Orientation = report::PageSetup::Orientation;
    // Without this return a second call would add the shift again and push the footer items off
    // the page.
    if (page().landscape())
        return;
    // With 10 mm margins on A4 the printable width grows from 190 to 277 mm, so the items move by
    // the equivalent of 87 mm.
    const int shift = page().printableWidthIn(Orientation::Landscape) - page().printableWidthIn(Orientation::Portrait);
    page().setOrientation(Orientation::Landscape);
    for (report::Printable *item : std::initializer_list<report::Printable *>{QRLabel5, QRSysData1, QRLabel6, QRSysData2})
        item->setLeft(item->left() + shift);
}

void TF_Relatorio_Default5::QuickRepBeforePrint(report::Report &) { CarregaLogo(); }

void TF_Relatorio_Default5::QRBand2BeforePrint(report::Band &) { CarregaLogo(); }

void TF_Relatorio_Default5::CarregaLogo()
{
    // A disabled picture returns before the flag is set, so a picture enabled later still gets its
    // logo at the next event.
    if (!QRImage1->isEnabled() || logoCarregado_)
        return;
    logoCarregado_ = true; // before trying: a failure is not tried again
    try {
        std::optional<QImage> logo = common::CarregaLogotipoEmpresa();
        // A missing logo replaces the white design picture with a null image; an exception leaves
        // the design picture in place.
        QRImage1->setImage(logo ? *logo : QImage());
    } catch (...) {
        // the picture stays as it was
    }
}

} // namespace visits::printing
