/*
 * Shows visit statistics for a period as six tabbed charts, each backed by a table of the same
 * numbers. B_CalculaClick checks the criteria, has calculaEstatisticas fill stats_ and calls
 * showFigures, which rebuilds the charts and tables from stats_ alone. A change of language
 * therefore only needs showFigures again, with no new calculation. Saving and printing draw the
 * current page's chart through imagem, while exporting reads that page's table from numbers_.
 * Tabs, charts, tables and titles share one page index, so their order must stay the same.
 */
#include "statistics/estatisticas.h"

#include "common/global_form5.h"
#include "data/datamodule_library.h"
#include "export/csv_export.h"
#include "export/export_dialogs.h"
#include "platform/db/query.h"
#include "platform/db/textformat.h"
#include "platform/i18n/language_dispatcher.h"
#include "platform/i18n/translator.h"
#include "platform/report/item_model_source.h"
#include "platform/report/preview_window.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/tool_buttons.h"
#include "printing/preview_texts.h"
#include "printing/relatorio_default5.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QKeyEvent>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <memory>

namespace visits::statistics {

namespace {

// The values index chartNames, the tabs, Graficos, numbers_ and the title list in pageTitle. A new
// page goes before PageCount, which sizes the arrays and ends the loops, and needs an entry in
// each of them.
enum Page { PorDia, PorHora, NaPlanta, Permanencia, Empresas, Funcionarios, PageCount };

// Object names of the chart views, in the order of Page.
const char *const chartNames[PageCount] = {"Grafico_Dia",        "Grafico_Hora",     "Grafico_NaPlanta",
                                         "Grafico_Permanencia", "Grafico_Empresas", "Grafico_Funcionarios"};

void connectClick(QToolButton *button, std::function<void(QObject *)> handler)
{
    // The button is also the connection's context, so the connection ends with it. The handler is
    // copied into the lambda, because the one passed in is gone once the constructor has run.
    QObject::connect(button, &QToolButton::clicked, button, [button, handler] { ui::guarded([&] { handler(button); }); });
}

// A fresh chart on a view, its old one dropped.
QChart *freshChart(QChartView *view, const QString &title)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    // Without animation a chart stands in its final form at once, so an image taken right after a
    // calculation does not catch bars that are still growing.
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // setChart gives the view the new chart but leaves the previous one to the caller. It is
    // deleted only after the exchange, so the view never points to a destroyed chart; its series
    // and axes go with it.
    QChart *old = view->chart();
    view->setChart(chart);
    delete old;
    return chart;
}

// Bars over categories, one set per series of values.
void bars(QChart *chart, const QStringList &categories, const std::vector<std::pair<QString, std::vector<qint64>>> &sets,
          bool horizontal = false)
{
    // Both kinds are cast to their common base because the two branches of the conditional need
    // one type; the rest of the function works the same for either direction.
    QAbstractBarSeries *series = horizontal ? static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries)
                                            : static_cast<QAbstractBarSeries *>(new QBarSeries);
    // The largest value over all sets, so that entries and exits, for example, fit on one scale.
    qint64 top = 0;
    for (const auto &[name, values] : sets) {
        auto *set = new QBarSet(name);
        for (const qint64 v : values) {
            *set << double(v);
            top = std::max(top, v);
        }
        series->append(set);
    }
    // The chart has to hold the series and both axes before attachAxis can link them, hence the
    // order of the calls from here on.
    chart->addSeries(series);
    auto *axis = new QBarCategoryAxis;
    axis->append(categories);
    auto *values = new QValueAxis;
    // At least 1, so that an empty period or one with zeros only gets the range 0 to 1 instead of
    // an axis without height. Values of 3, 8 and 5 give 0 to 8.
    values->setRange(0, double(std::max<qint64>(top, 1)));
    values->setLabelFormat(QStringLiteral("%d"));
    // For horizontal bars the two axes change sides: categories on the left, values at the bottom.
    chart->addAxis(axis, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(values, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(axis);
    series->attachAxis(values);
    // A single set needs no legend, since the chart's title already says what is counted; entries
    // and exits do need one to be told apart.
    chart->legend()->setVisible(sets.size() > 1);
}

// The model is a child of owner, which destroys it; callers keep a plain pointer.
QStandardItemModel *numbersOf(QObject *owner, const QStringList &titles)
{
    auto *model = new QStandardItemModel(0, int(titles.size()), owner);
    model->setHorizontalHeaderLabels(titles);
    return model;
}

void addRow(QStandardItemModel *model, const QStringList &texts)
{
    QList<QStandardItem *> items;
    for (const QString &t : texts)
        items << new QStandardItem(t);
    // The model takes over the items, so nothing is deleted here.
    model->appendRow(items);
}

// One decimal with a decimal comma: 12.34 becomes 12,3. QString::number writes a point whatever
// the locale, so the replacement always finds it.
QString minutes(double value) { return QString::number(value, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')); }

} // namespace

// Builds the window in dependent steps: the buttons before the menu entries that mirror them, the
// controls before the tab order, and the object names before the captions that refer to them. No
// figures are calculated here; that waits for FormShow.
TF_Estatisticas::TF_Estatisticas(QWidget *parent) : TemplateForm(parent)
{
    setObjectName(QStringLiteral("F_Estatisticas"));
    setResizable(true);
    resize(900, 600);

    B_Calcula = addButton("B_Calcula", nullptr, "Calcula os números do período");
    B_SalvaImagem = addButton("B_SalvaImagem", nullptr, "Salva o gráfico como imagem PNG");
    B_Imprime = addButton("B_Imprime", nullptr, "Imprime o gráfico");
    B_Exporta = addButton("B_Exporta", nullptr, "Exporta os números do gráfico para uma planilha (CSV)");
    addSeparator("Template_Separator1", 8, true);
    B_Sair = addButton("B_Sair", nullptr, "Fechar a janela");
    connectClick(B_Calcula, [this](QObject *s) { B_CalculaClick(s); });
    connectClick(B_SalvaImagem, [this](QObject *s) { B_SalvaImagemClick(s); });
    connectClick(B_Imprime, [this](QObject *s) { B_ImprimeClick(s); });
    connectClick(B_Exporta, [this](QObject *s) { B_ExportaClick(s); });
    connectClick(B_Sair, [this](QObject *) { close(); });
    PopupMenu1 = addMenu("PopupMenu1");
    // Gives a button its menu entry and shortcut. The text stays empty here, because the captions
    // further down supply it under the entry's name.
    const auto twin = [this](const char *name, const QKeySequence &keys, QToolButton *button) {
        return ui::makeMenuTwin(PopupMenu1, this, QString::fromLatin1(name), QString(), keys, button);
    };
    Calcula1 = twin("Calcula1", QKeySequence(Qt::Key_F5), B_Calcula);
    SalvaImagem1 = twin("SalvaImagem1", QKeySequence(Qt::CTRL | Qt::Key_S), B_SalvaImagem);
    Imprime1 = twin("Imprime1", QKeySequence(Qt::CTRL | Qt::Key_P), B_Imprime);
    Exporta1 = twin("Exporta1", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), B_Exporta);
    Sair1 = twin("Sair1", QKeySequence(Qt::ALT | Qt::Key_F4), B_Sair);

    // The criteria: the period and the visited company.
    auto *criteria = new QWidget(this);
    criteria->setObjectName(QStringLiteral("Panel1"));
    auto *row = new QHBoxLayout(criteria);
    // Adds a label and its field side by side. As the label's buddy, the field gets the focus from
    // the label's mnemonic, so Alt+P in "&Período:" leads to Data1.
    const auto label = [criteria, row](const char *name, QWidget *buddy) {
        auto *l = new QLabel(criteria);
        l->setObjectName(QString::fromLatin1(name));
        l->setBuddy(buddy);
        row->addWidget(l);
        row->addWidget(buddy);
        return l;
    };
    Data1 = new ui::DateEdit(criteria);
    Data1->setObjectName(QStringLiteral("Data1"));
    Data2 = new ui::DateEdit(criteria);
    Data2->setObjectName(QStringLiteral("Data2"));
    CB_Empresa = new QComboBox(criteria);
    CB_Empresa->setObjectName(QStringLiteral("CB_Empresa"));
    CB_Empresa->setMinimumWidth(260);
    label("L_Periodo", Data1);
    label("L_Ate", Data2);
    label("L_Empresa", CB_Empresa);
    row->addStretch(1);
    contentLayout()->addWidget(criteria);

    Paginas = new QTabWidget(this);
    Paginas->setObjectName(QStringLiteral("Paginas"));
    // Each round adds one view, one tab and one table, so the position in Graficos, Paginas and
    // numbers_ is the Page value.
    for (int page = 0; page < PageCount; ++page) {
        auto *view = new QChartView(Paginas);
        view->setObjectName(QString::fromLatin1(chartNames[page]));
        view->setRenderHint(QPainter::Antialiasing);
        Graficos.push_back(view);
        QWidget *content = view;
        // This page also has a line of text under its chart, so its tab holds a container with
        // both. Graficos still gets the view itself, which keeps drawing and imagem the same for
        // each page.
        if (page == Permanencia) {
            content = new QWidget(Paginas);
            auto *column = new QVBoxLayout(content);
            column->setContentsMargins(0, 0, 0, 0);
            column->addWidget(view, 1);
            L_Permanencia = new QLabel(content);
            L_Permanencia->setObjectName(QStringLiteral("L_Permanencia"));
            column->addWidget(L_Permanencia);
        }
        // The tab title stays empty until showFigures sets it.
        Paginas->addTab(content, QString());
        numbers_.push_back(numbersOf(this, {}));
    }
    contentLayout()->addWidget(Paginas, 1);
    // FormKeyPress moves on from the dates with focusNextChild, so this order also decides where
    // Enter leads: Data1, Data2, then the company.
    setTabOrder(Data1, Data2);
    setTabOrder(Data2, CB_Empresa);
    setTabOrder(CB_Empresa, Paginas);

    siLang_F_Estatisticas = new i18n::Translator(this, "TF_Estatisticas");
    siLang_F_Estatisticas->setObjectName(QStringLiteral("siLang_F_Estatisticas"));
    siLang_F_Estatisticas->title(QT_TRANSLATE_NOOP3("TF_Estatisticas", "Estatísticas das Visitas", "F_Estatisticas"));
    siLang_F_Estatisticas->captions({
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "&Calcula", "B_Calcula"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "&Calcula", "Calcula1"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "&Salva", "B_SalvaImagem"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "&Salva imagem", "SalvaImagem1"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "&Imprime", "B_Imprime"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "&Imprime", "Imprime1"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "&Sair", "B_Sair"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "&Sair", "Sair1"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "&Período:", "L_Periodo"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "até", "L_Ate"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "&Empresa visitada:", "L_Empresa"),
    });
    // The code looks these texts up by their IDS_ key. The %1 to %4 in IDS_17 are filled by
    // position in showFigures, so a translation may move them but has to keep all four.
    siLang_F_Estatisticas->messages({
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "Visitas por dia", "IDS_0"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "Visitas por hora", "IDS_1"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "Pessoas na planta", "IDS_2"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "Permanência", "IDS_3"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "Empresas visitantes", "IDS_4"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "Funcionários visitados", "IDS_5"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "Dia", "IDS_6"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "Visitas", "IDS_7"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "Hora", "IDS_8"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "Entradas", "IDS_9"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "Saídas", "IDS_10"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "Pessoas", "IDS_11"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "Minutos", "IDS_12"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "Média", "IDS_13"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "Maior", "IDS_14"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "Empresa", "IDS_15"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "Funcionário", "IDS_16"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas",
                           "Permanência média: %1 min; maior: %2 min; %3 visitas com saída; %4 em aberto "
                           "(contadas na planta até o fim do período).",
                           "IDS_17"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "(todas)", "IDS_18"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "Salvar imagem", "IDS_19"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "Imagens PNG (*.png)", "IDS_20"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "Não foi possível gravar o arquivo %1", "IDS_21"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "O período é inválido.", "IDS_22"),
        QT_TRANSLATE_NOOP3("TF_Estatisticas", "Visitas em aberto", "IDS_23"),
    });
    exporting::traduzExportacao(this); // B_Exporta, Exporta1 and the export's dialogs
    // The pages' titles and the numbers' headings follow the language too.
    if (data::TDataModule_Library *module = data::DataModule_Library())
        connect(module->siLangDispatcher_Main, &i18n::LanguageDispatcher::activeLanguageChanged, this,
                [this] { ui::guarded([this] { showFigures(); }); });
    setKeyPreview(true);
}

QString TF_Estatisticas::pageTitle(int page) const
{
    // In the order of Page; page is not checked, so it has to lie between 0 and PageCount - 1.
    static const char *const ids[PageCount] = {"IDS_0", "IDS_1", "IDS_2", "IDS_3", "IDS_4", "IDS_5"};
    return siLang_F_Estatisticas->text(ids[page]);
}

// Only sets the period. The calculation follows in FormShow, so this has to come before the window
// is shown.
void TF_Estatisticas::abre(const QDate &first, const QDate &last)
{
    Data1->setDate(first);
    Data2->setDate(last);
}

void TF_Estatisticas::FormShow(QObject *sender)
{
    TemplateForm::FormShow(sender);
    // The list is filled before the calculation, which reads the chosen company from it.
    fillCompanies();
    // With a date missing the window opens without figures and without the warning that
    // B_CalculaClick would give.
    if (Data1->date().isValid() && Data2->date().isValid())
        B_CalculaClick(B_Calcula);
    Data1->setFocus();
}

// Escape closes the window. Enter in a date goes to the next field, and in the company list it
// starts the calculation, so the criteria can be entered with Enter alone. A key used here is set
// to 0; others pass unchanged.
void TF_Estatisticas::FormKeyPress(QObject *, int &key)
{
    if (key == Qt::Key_Escape) {
        key = 0;
        close();
        return;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    if (focusWidget() == CB_Empresa) {
        key = 0;
        B_Calcula->click();
    } else if (focusWidget() == Data1 || focusWidget() == Data2) {
        key = 0;
        focusNextChild();
    }
}

void TF_Estatisticas::fillCompanies()
{
    // Remembered before clear() empties the list, so that showing the window again keeps the
    // choice.
    const QVariant chosen = CB_Empresa->currentData();
    CB_Empresa->clear();
    // This entry carries no data, and that is how B_CalculaClick recognizes that no single company
    // was chosen.
    CB_Empresa->addItem(siLang_F_Estatisticas->text("IDS_18"));
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    // The inner SELECT limits the list to companies whose code is in EMPRESAS_PERMITIDAS.
    q.setSql(QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KORVE_FIS.EMPRESA WHERE CODIGO_EMPRESA IN "
                            "(SELECT CODIGO_EMPRESA FROM KORVE.EMPRESAS_PERMITIDAS) ORDER BY RAZAO_SOCIAL"));
    q.open();
    for (q.first(); !q.eof(); q.next())
        CB_Empresa->addItem(q.field(1).asString(), q.field(0).value().toInt());
    // Searches by code, not by name or position. A company that has left the list gives -1 and
    // falls back to entry 0, all companies.
    const int again = CB_Empresa->findData(chosen);
    CB_Empresa->setCurrentIndex(again < 0 ? 0 : again);
}

void TF_Estatisticas::B_CalculaClick(QObject *)
{
    const QDate first = Data1->date(), last = Data2->date();
    // Both days count as valid limits even when equal, so 05/03 to 05/03 is a period of one day.
    // On a refusal stats_ and the charts keep the previous figures.
    if (!first.isValid() || !last.isValid() || last < first) {
        ui::messages().warning(siLang_F_Estatisticas->text("IDS_22"));
        return;
    }
    // The company stays std::nullopt unless an entry with a code is selected.
    Periodo period{first, last, std::nullopt};
    if (CB_Empresa->currentData().isValid())
        period.company = CB_Empresa->currentData().toInt();
    stats_ = calculaEstatisticas(period);
    showFigures();
}

// Redraws all pages, not just the visible one, so saving, printing and exporting find current
// figures on whichever tab is chosen next.
void TF_Estatisticas::showFigures()
{
    const auto text = [this](const char *id) { return siLang_F_Estatisticas->text(id); };
    for (int page = 0; page < PageCount; ++page)
        this->Paginas->setTabText(page, pageTitle(page));
    const auto numbers = [this](int page, const QStringList &titles) {
        // clear() removes the headings along with the rows, so they are set again, in the current
        // language. The model object itself stays, and the pointers in numbers_ remain valid.
        QStandardItemModel *model = numbers_[size_t(page)];
        model->clear();
        model->setHorizontalHeaderLabels(titles);
        return model;
    };

    { // visits per day
        QStringList days;
        std::vector<qint64> visits;
        QStandardItemModel *model = numbers(PorDia, {text("IDS_6"), text("IDS_7")});
        for (const DayCount &d : stats_.perDay) {
            days << d.day.toString(QStringLiteral("dd/MM"));
            visits.push_back(d.visits);
            addRow(model, {d.day.toString(QStringLiteral("dd/MM/yyyy")), QString::number(d.visits)});
        }
        bars(freshChart(Graficos[PorDia], pageTitle(PorDia)), days, {{text("IDS_7"), visits}});
    }
    { // entries and exits per hour of the day
        QStringList hours;
        std::vector<qint64> entries, exits;
        QStandardItemModel *model = numbers(PorHora, {text("IDS_8"), text("IDS_9"), text("IDS_10")});
        for (const HourCount &h : stats_.perHour) {
            // Two digits with a leading zero: 7 becomes 07. The table row below reuses the same
            // text.
            hours << QStringLiteral("%1").arg(h.hour, 2, 10, QLatin1Char('0'));
            entries.push_back(h.entries);
            exits.push_back(h.exits);
            addRow(model, {hours.back(), QString::number(h.entries), QString::number(h.exits)});
        }
        bars(freshChart(Graficos[PorHora], pageTitle(PorHora)), hours,
             {{text("IDS_9"), entries}, {text("IDS_10"), exits}});
    }
    { // people on site
        QChart *chart = freshChart(Graficos[NaPlanta], pageTitle(NaPlanta));
        auto *line = new QLineSeries;
        line->setName(text("IDS_11"));
        QStandardItemModel *model = numbers(NaPlanta, {text("IDS_8"), text("IDS_11")});
        // Starts at 1 for the same reason as in bars: a period with nobody on site still gets an
        // axis from 0 to 1.
        qint64 top = 1;
        // The line starts empty at the period's start and steps at each hour's end.
        QDateTime previous = db::dateAt(stats_.period.first);
        qint64 before = 0;
        line->append(double(previous.toMSecsSinceEpoch()), 0);
        for (const OnSitePoint &p : stats_.onSite()) {
            // Before a change the old count is set once more, one hour earlier, so the line slopes
            // only within that hour. Going from 0 to 3 at 09:00 adds the points (08:00, 0) and
            // (09:00, 3).
            if (p.people != before)
                line->append(double(p.at.addSecs(-3600).toMSecsSinceEpoch()), double(before));
            line->append(double(p.at.toMSecsSinceEpoch()), double(p.people));
            before = p.people;
            top = std::max(top, p.people);
            addRow(model, {p.at.toString(QStringLiteral("dd/MM/yyyy HH:mm")), QString::number(p.people)});
        }
        chart->addSeries(line);
        // The time axis reads x values as milliseconds since the epoch, which is why the points
        // above are converted with toMSecsSinceEpoch.
        auto *time = new QDateTimeAxis;
        time->setFormat(QStringLiteral("dd/MM HH:mm"));
        auto *people = new QValueAxis;
        people->setRange(0, double(top));
        people->setLabelFormat(QStringLiteral("%d"));
        chart->addAxis(time, Qt::AlignBottom);
        chart->addAxis(people, Qt::AlignLeft);
        line->attachAxis(time);
        line->attachAxis(people);
        chart->legend()->setVisible(false);
    }
    { // stays
        const Stays &s = stats_.stays;
        QStandardItemModel *model = numbers(Permanencia, {text("IDS_3"), text("IDS_12")});
        addRow(model, {text("IDS_13"), minutes(s.averageMinutes)});
        addRow(model, {text("IDS_14"), minutes(s.longestMinutes)});
        addRow(model, {text("IDS_23"), QString::number(s.open)});
        // Bars take whole numbers, so adding 0.5 before the cut rounds to the nearest minute: 12.4
        // gives 12 and 12.6 gives 13. The table and the label keep one decimal.
        bars(freshChart(Graficos[Permanencia], pageTitle(Permanencia)), {text("IDS_13"), text("IDS_14")},
             {{text("IDS_12"), {qint64(s.averageMinutes + 0.5), qint64(s.longestMinutes + 0.5)}}});
        // The first arg() fills %1 and %2 together; the next two each take the lowest number left,
        // %3 for the closed visits and %4 for the open ones. Their order therefore has to follow
        // the text of IDS_17.
        L_Permanencia->setText(text("IDS_17").arg(minutes(s.averageMinutes), minutes(s.longestMinutes))
                                   .arg(s.closed)
                                   .arg(s.open));
    }
    // Draws one ranking page; title is the message key for the heading of the name column. The
    // vertical axis grows upwards, so the chart gets the list reversed, while the table below
    // keeps the order of ranked.
    const auto ranking = [&](int page, const std::vector<Ranked> &ranked, const char *title) {
        QStringList names;
        std::vector<qint64> visits;
        QStandardItemModel *model = numbers(page, {text(title), text("IDS_7")});
        // The most visited on top.
        for (auto r = ranked.rbegin(); r != ranked.rend(); ++r) {
            names << r->name;
            visits.push_back(r->visits);
        }
        for (const Ranked &r : ranked)
            addRow(model, {r.name, QString::number(r.visits)});
        bars(freshChart(Graficos[size_t(page)], pageTitle(page)), names, {{text("IDS_7"), visits}}, true);
    };
    ranking(Empresas, stats_.companies, "IDS_15");
    ranking(Funcionarios, stats_.employees, "IDS_16");
}

// Draws a page's chart into an image of the view's own size in pixels, or 800 by 500 when that
// size is empty. Used for both saving and printing.
QImage TF_Estatisticas::imagem(int page) const
{
    QChartView *view = Graficos.at(size_t(page));
    const QSize size = view->size().isEmpty() ? QSize(800, 500) : view->size();
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn on it.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    view->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), QRect(QPoint(0, 0), view->size()));
    return image;
}

void TF_Estatisticas::B_SalvaImagemClick(QObject *)
{
    const int page = Paginas->currentIndex();
    const QString path = exporting::exportDialogs().chooseFile(this, siLang_F_Estatisticas->text("IDS_19"),
                                                               pageTitle(page) + QStringLiteral(".png"),
                                                               siLang_F_Estatisticas->text("IDS_20"));
    // An empty path means that no file was chosen; nothing is written and no message appears.
    if (path.isEmpty())
        return;
    // A name without an extension gets one: visitas becomes visitas.png. Another extension is
    // kept, but the content is PNG all the same, because save() is told the format.
    const QString file = QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".png") : path;
    if (!imagem(page).save(file, "PNG"))
        ui::messages().error(siLang_F_Estatisticas->text("IDS_21").arg(file));
}

void TF_Estatisticas::B_ImprimeClick(QObject *)
{
    // The page template with the chart as its one detail row.
    const int page = Paginas->currentIndex();
    printing::TF_Relatorio_Default5 report;
    report.QRLabel1->setCaption(windowTitle() + QStringLiteral(" - ") + pageTitle(page));
    report.setDocumentName(pageTitle(page));
    report::Band *detail = report.addBand(report::Band::Kind::Detail, QStringLiteral("DetailBand1"));
    const QImage image = imagem(page);
    // The picture fills the band's width and keeps its proportions. With a width of 700, an image
    // of 800 by 500 gets the height 700 * 500 / 800 = 437. The multiplication comes first, since
    // 500 / 800 in whole numbers would be 0.
    const int width = report.bandWidth();
    const int height = image.width() > 0 ? width * image.height() / image.width() : 0;
    detail->setHeight(height + 10);
    auto *picture = detail->add<report::Picture>(QStringLiteral("Grafico"));
    picture->setGeometry(0, 0, width, height);
    picture->setImage(image);
    // An otherwise unused model whose single row makes the detail band print once. The report is
    // its parent and destroys it.
    auto *one = new QStandardItemModel(1, 1, &report);
    report.setSource(std::make_unique<report::ItemModelSource>(one));
    // The report is a local object, so the preview has to be finished before this function
    // returns; showAndWait keeps it alive until then.
    report::PreviewWindow::showAndWait(report, this, [](report::PreviewWindow &preview) { printing::traduzVisualizacao(preview); });
}

void TF_Estatisticas::B_ExportaClick(QObject *)
{
    const int page = Paginas->currentIndex();
    // The table that showFigures filled last, so the file holds the figures on display even if the
    // criteria have been edited since.
    QStandardItemModel *model = numbers_[size_t(page)];
    std::vector<exporting::CsvColumn> columns;
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString title = model->headerData(c, Qt::Horizontal).toString();
        // The heading serves as both values of the column, so the exported columns follow the
        // current language.
        columns.push_back({title, title});
    }
    // Only reads the model, which still belongs to the window.
    report::ItemModelSource rows(model);
    exporting::exportaCsv(this, columns, rows, pageTitle(page));
}

// Opens the window modally on the given period and destroys it when it is closed.
void AbreEstatisticas(const QDate &first, const QDate &last, QWidget *parent)
{
    std::unique_ptr<TF_Estatisticas> window(common::createForm<TF_Estatisticas>(parent));
    // Makes it a window of its own even with a parent; set before showing, because changing window
    // flags hides a visible widget.
    window->setWindowFlag(Qt::Window);
    window->abre(first, last);
    ui::showModal(window.get());
}

} // namespace visits::statistics
