/*
 * Turns an error message into one of two outcomes. Both Translate overloads meet in the string
 * one, which sends the accounting marker to processInconsistencies and the rest to showMessage.
 * showMessage keeps the raw text in sMensagemTecnica, asks the database for a readable version,
 * puts that in Memo1 and shows the window modally; the copy action later joins both texts from
 * those two members. When the lookup fails, showMessage carries on with the raw text, whereas
 * processInconsistencies passes its error on to the caller.
 */
#include "common/erro.h"

#include "common/processar_contabilizacao_inconsistencia.h"
#include "data/data_base.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/shared_window.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>

namespace visits::common {

namespace {

const QColor navy(0, 0, 128);

// A pale band down the left, where the icon sits, on white.
QPixmap background(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    QLinearGradient band(0, 0, 150, 0);
    band.setColorAt(0, QColor(214, 226, 245));
    band.setColorAt(1, Qt::white);
    painter.fillRect(QRect(0, 0, 150, size.height()), band);
    painter.setPen(QColor(170, 186, 214));
    // A one-pixel pen paints one pixel past the rectangle's width and height, so the size is cut
    // by one: at 479 x 208 the right edge falls on column 478, the last.
    painter.drawRect(QRect(QPoint(0, 0), size - QSize(1, 1)));
    return pixmap;
}

// A navy shield with a white exclamation mark.
QPixmap icon(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(3, 3, -3, -3);
    QPainterPath shield;
    shield.moveTo(area.center().x(), area.top());
    shield.lineTo(area.right(), area.top() + area.height() * 0.2);
    shield.quadTo(area.right(), area.bottom() - area.height() * 0.25, area.center().x(), area.bottom());
    shield.quadTo(area.left(), area.bottom() - area.height() * 0.25, area.left(), area.top() + area.height() * 0.2);
    shield.closeSubpath();
    painter.fillPath(shield, navy);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const qreal x = area.center().x();
    // In the 53 x 57 icon the area is 47 x 51 from (3, 3), so the bar runs from y 13 to about 36
    // and the dot starts near 37.8, leaving a narrow gap.
    painter.drawRoundedRect(QRectF(x - 3, area.top() + 10, 6, area.height() * 0.45), 3, 3);
    painter.drawEllipse(QPointF(x, area.top() + area.height() * 0.75), 3.5, 3.5);
    return pixmap;
}

// Has no handler of its own, so an error from the statement leaves through processInconsistencies
// to its caller.
void run(const QString &statement)
{
    db::Query query;
    query.setDatabaseName(data::dataBaseAlias());
    query.setSql(QStringList{statement});
    query.execSql();
}

} // namespace

TF_Erro *F_Erro() { return ui::sharedWindow<TF_Erro>(); }
void setF_Erro(TF_Erro *window) { ui::sharedWindow<TF_Erro>() = window; }

TF_Erro::TF_Erro(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(479, 208);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 479, 208);
    // The pixmap takes the label's size, so the geometry has to be set first.
    Image1->setPixmap(background(Image1->size()));

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(164, 14, 53, 57);
    Image2->setPixmap(icon(Image2->size()));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Text, navy);
    memoPalette.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memoPalette);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    QFont bold = SpeedButton1->font();
    bold.setBold(true);
    SpeedButton1->setFont(bold);
    QPalette buttonPalette = SpeedButton1->palette();
    buttonPalette.setColor(QPalette::ButtonText, navy);
    SpeedButton1->setPalette(buttonPalette);
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButton1Click(SpeedButton1); }); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = new QAction(this);
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = new QAction(this);
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // The shortcut answers just while a widget carrying the action has the focus, so the menu
    // alone would not be enough and Memo1 gets the action too.
    Fechar1->setShortcutContext(Qt::WidgetShortcut);
    PopupMenu1->addAction(Copiarinformaestcnicas1);
    PopupMenu1->addAction(Fechar1);
    Memo1->addAction(Fechar1); // Enter in the message box closes the window
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); });
    connect(Copiarinformaestcnicas1, &QAction::triggered, this,
            [this] { ui::guarded([this] { Copiarinformaestcnicas1Click(Copiarinformaestcnicas1); }); });
    // Closing from the menu or by Enter goes through the same virtual handler as the button, so an
    // override covers them together.
    connect(Fechar1, &QAction::triggered, this, [this] { ui::guarded([this] { SpeedButton1Click(Fechar1); }); });

    siLang_F_Erro = new i18n::Translator(this, "TF_Erro");
    siLang_F_Erro->setObjectName(QStringLiteral("siLang_F_Erro"));
    siLang_F_Erro->title(QT_TRANSLATE_NOOP3("TF_Erro", "Mensagem", "F_Erro"));
    siLang_F_Erro->captions({
        QT_TRANSLATE_NOOP3("TF_Erro", "Copiar informações técnicas", "Copiarinformaestcnicas1"),
        QT_TRANSLATE_NOOP3("TF_Erro", "Fechar", "Fechar1"),
    });
}

void TF_Erro::Translate(std::exception_ptr error) { Translate(ui::errorMessage(error)); }

void TF_Erro::Translate(const QString &message)
{
    // The marker counts anywhere in the text, but in this exact case. On this branch
    // sMensagemTecnica and Memo1 keep the previous message.
    if (message.contains(QLatin1String("CTB_ONLINE"), Qt::CaseSensitive))
        processInconsistencies();
    else
        showMessage(message);
}

void TF_Erro::showMessage(const QString &message)
{
    sMensagemTecnica = message;
    QString readable;
    try {
        db::Query query(this);
        query.setObjectName(QStringLiteral("Q_Mensagem"));
        query.setDatabaseName(data::dataBaseAlias());
        query.setSql(QStringLiteral("select korve.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        // Bound as a parameter, so quotes in the raw message cannot break the SQL text.
        query.setParam(QStringLiteral("1"), message, db::DataType::Text);
        query.open();
        readable = query.fieldByName(QStringLiteral("mensagem")).asString();
    } catch (...) {
        // Without the database's readable text the user still learns what went wrong.
        readable = message;
    }
    // The text is held with bare newlines because technicalText turns each newline back into CRLF.
    readable.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Memo1->setPlainText(readable);
    // rect() starts at (0, 0), so subtracting its centre puts the window's middle on the screen's:
    // with 1920 x 1040 available from the origin, (959, 519) less (239, 103) gives (720, 416).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    ui::showModal(this);
}

void TF_Erro::processInconsistencies()
{
    // Recording comes first, before the window's query is read; if it throws, neither the window
    // nor the clearing below runs.
    run(QStringLiteral("BEGIN") + QStringLiteral("  KORVE_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
        QStringLiteral("END;"));
    // Holds an error from the window or its query so that the clearing is still attempted before
    // the error is rethrown.
    std::exception_ptr failure;
    // Turns null by itself if the window is destroyed while it is shown, which keeps the
    // deleteLater below off a dead object.
    QPointer<TF_ProcessarContabilizacaoInconsistencia> window;
    try {
        window = createForm<TF_ProcessarContabilizacaoInconsistencia>(nullptr);
        if (ui::ModuleApplication *application = ui::moduleApplication())
            application->adopt(window.data());
        db::Query &inconsistencias = *window->Q_Inconsistencia;
        inconsistencias.close();
        inconsistencias.open();
        if (!inconsistencias.isEmpty())
            ui::showModal(window);
    } catch (...) {
        failure = std::current_exception();
    }
    if (window)
        window->deleteLater();
    run(QStringLiteral("BEGIN") + QStringLiteral("  KORVE_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
        QStringLiteral("  DELETE KORVE_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;"));
    if (failure)
        std::rethrow_exception(failure);
}

void TF_Erro::SpeedButton1Click(QObject *) { accept(); }

// With one line in Memo1 and one in sMensagemTecnica the result is five lines: heading, shown
// text, blank, heading, raw message. The raw message goes in with its own line ends.
QString TF_Erro::technicalText() const
{
    const QString crlf = QStringLiteral("\r\n");
    QString shown = Memo1->toPlainText();
    shown.replace(u'\n', crlf);
    return QStringLiteral("****** Mensagem Exibida ******") + crlf + shown + crlf + crlf +
           QStringLiteral("****** Mensagem Técnica ******") + crlf + sMensagemTecnica + crlf;
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject *)
{
    QGuiApplication::clipboard()->setText(technicalText());
}

} // namespace visits::common
