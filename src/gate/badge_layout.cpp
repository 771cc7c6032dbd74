/*
 * Lays the whole badge out in the constructor, in one band: the plant on top, four captioned
 * fields, and the QR code with the visit number under it. Sizes are worked out in report pixels
 * before the fields and the code are placed, so a label that cannot hold them throws instead of
 * giving a cropped badge.
 */
#include "gate/badge_layout.h"

#include "gate/gate_texts.h"
#include "gate/qr_code.h"
#include "platform/report/printables.h"
#include "platform/report/text_metrics.h"

#include <algorithm>
#include <stdexcept>

namespace visits::gate {

namespace {

using report::reportFont;

constexpr double marginMm = 3;
constexpr int headerHeight = 26; // the logo's and the plant name's line
constexpr int captionHeight = 10;
constexpr int gap = 2;
constexpr int numberHeight = 20; // the visit number under the QR code
constexpr double smallestCodeMm = 15;
// The QR code's picture holds at least four of its pixels per report pixel
// (384 per inch), more than label printers print.
constexpr int codePixelsPerReportPixel = 4;

// name becomes the item's name and, with L_ in front, its caption's. height covers the value
// alone; the caption's line is added separately.
struct Field {
    const char *name;
    const char *caption; // a gate text
    QString value;
    QFont font;
    int height;
};

} // namespace

BadgeReport::BadgeReport(const BadgeContent &badge, QSizeF labelMm, QObject *parent) : Report(parent)
{
    // Paper and margins come first, because bandWidth() and printableHeight() below depend on
    // them.
    page().setPaperMm(labelMm);
    page().setMarginsMm({marginMm, marginMm, marginMm, marginMm});
    const QString number = QString::number(badge.number);
    setTitle(gateText("CRACHA").arg(number));
    const int width = bandWidth();
    const int height = page().printableHeight();
    report::Band *band = addBand(report::Band::Kind::PageHeader, QStringLiteral("BandaCracha"));
    band->setHeight(height);

    auto label = [band](const char *name, const QString &text, const QFont &font, QRect at) {
        auto *item = band->add<report::Label>(QString::fromLatin1(name), text);
        item->setGeometry(at.left(), at.top(), at.width(), at.height());
        item->setFont(font);
        item->setTransparent(true);
        return item;
    };

    // The plant: its logo, as large as the line lets it be, and its name.
    int nameLeft = 0;
    if (!badge.plantLogo.isNull()) {
        // Fits the logo into 52 by 26 keeping its shape: 200 by 100 becomes 52 by 26, and a square
        // one 26 by 26, which puts the name at 30.
        const QSize logoSize = badge.plantLogo.size().scaled(QSize(2 * headerHeight, headerHeight), Qt::KeepAspectRatio);
        auto *logo = band->add<report::Picture>(QStringLiteral("Logotipo"));
        logo->setImage(badge.plantLogo);
        // A very flat logo can scale to nothing, 1000 by 5 to a height of 0, so each side is kept
        // at 1 or more.
        logo->setGeometry(0, 0, std::max(1, logoSize.width()), std::max(1, logoSize.height()));
        nameLeft = logo->width() + 4;
    }
    label("Planta", badge.plantName, reportFont(8, true), QRect(nameLeft, (headerHeight - 14) / 2, width - nameLeft, 14));
    band->add<report::HorizontalLine>(QStringLiteral("Linha"))->setTop(headerHeight + gap);

    const Field fields[] = {
        {"Visitante", "VISITANTE", badge.name, reportFont(12, true), 21},
        {"Empresa", "EMPRESA_VISITANTE", badge.company, reportFont(9), 15},
        {"Funcionario", "VISITANDO", badge.employee, reportFont(9), 15},
        {"Entrada", "ENTRADA", whenText(badge.entry), reportFont(9), 15},
    };
    // 26 + 3 * 2 = 32. The four fields then take 33 + 3 * 27 = 114, so the texts end at 146.
    const int top = headerHeight + 3 * gap;
    int textsHeight = 0;
    for (const Field &field : fields)
        textsHeight += captionHeight + field.height + gap;

    // The QR code beside the texts on a wide label, under them on a tall one.
    const bool beside = width > height;
    // A square label counts as tall.
    const int codeTop = beside ? top : top + textsHeight;
    // The number's line is set aside before the code is sized. A wide area of 300 by 180 gives
    // min(128, 150) = 128 and leaves 168 for the texts; a tall one of 200 by 300 gives min(200,
    // 134) = 134.
    const int codeSide = beside ? std::min(height - top - numberHeight, width / 2)
                                : std::min(width, height - codeTop - numberHeight);
    const int textsWidth = beside ? width - codeSide - 2 * gap : width;
    // The second test matters on a wide label, where the code's size does not depend on the texts'
    // height. On a tall one, texts that overflow already make codeSide negative.
    if (codeSide < report::pixelsOf(smallestCodeMm) || top + textsHeight > height)
        throw std::runtime_error(
            gateText("ETIQUETA_PEQUENA").arg(labelMm.width()).arg(labelMm.height()).toStdString());

    int y = top;
    for (const Field &field : fields) {
        const QString caption = gateText(field.caption);
        // The temporary name lives until the call ends, and label copies it into a QString.
        label((QByteArray("L_") + field.name).constData(), caption, reportFont(6), QRect(0, y, textsWidth, captionHeight));
        y += captionHeight;
        label(field.name, field.value, field.font, QRect(0, y, textsWidth, field.height));
        y += field.height + gap;
    }

    // Against the right edge on a wide label, centred on a tall one: (200 - 134) / 2 = 33.
    const int codeLeft = beside ? width - codeSide : (width - codeSide) / 2;
    auto *code = band->add<report::Picture>(QStringLiteral("CodigoQR"));
    // The picture is asked for at four times its drawn side, 536 pixels for a side of 134.
    code->setImage(qrCode(badgeCode(badge.number), codeSide * codePixelsPerReportPixel));
    code->setGeometry(codeLeft, codeTop, codeSide, codeSide);
    label("Numero", gateText("NUMERO_VISITA").arg(number), reportFont(11, true),
          QRect(codeLeft, codeTop + codeSide, codeSide, numberHeight))
        ->setAlignment(Qt::AlignHCenter);
}

} // namespace visits::gate
