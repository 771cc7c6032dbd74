#pragma once
// The register's statistics window: for a period and an optional visited
// company, six pages of figures computed by the database
// (visit_statistics.h), each a Qt chart with the numbers behind it: visits
// per day (bars), entries and exits per hour of the day (bars), people on
// site over the period (a line), the stays (average and longest, and the
// visits still open), the ten visitor companies and the ten employees
// visited most (bars). The page shown can be saved as a PNG picture,
// printed through the report engine (with its preview), and its numbers
// exported as CSV with the list export's rules.
//
// Keys: Enter moves from field to field and, on the company, computes;
// F5 computes; Ctrl+Tab and Ctrl+Shift+Tab change the page; Ctrl+S saves
// the picture, Ctrl+P prints, Ctrl+Shift+E exports; Esc or Alt+F4 closes.
#include "statistics/visit_statistics.h"
#include "templates/template_form.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QStandardItemModel>
#include <QTabWidget>

class QChartView;
class QChart;

namespace visits::i18n {
class Translator;
}
namespace visits::ui {
class DateEdit;
}

namespace visits::statistics {

class TF_Estatisticas : public templates::TemplateForm {
    Q_OBJECT
public:
    // Make it with common::createForm.
    explicit TF_Estatisticas(QWidget *parent = nullptr);

    QToolButton *B_Calcula, *B_SalvaImagem, *B_Imprime, *B_Exporta, *B_Sair;
    QMenu *PopupMenu1;
    QAction *Calcula1, *SalvaImagem1, *Imprime1, *Exporta1, *Sair1;
    ui::DateEdit *Data1, *Data2;
    QComboBox *CB_Empresa; // "(todas)" first, then the user's companies; the data is CODIGO_EMPRESA
    QTabWidget *Paginas;
    // One chart per page, in page order: Grafico_Dia, Grafico_Hora,
    // Grafico_NaPlanta, Grafico_Permanencia, Grafico_Empresas, Grafico_Funcionarios.
    std::vector<QChartView *> Graficos;
    QLabel *L_Permanencia; // the stays in words, under their chart
    i18n::Translator *siLang_F_Estatisticas;

    // The figures of the last computation.
    const VisitStatistics &estatisticas() const { return stats_; }
    // The numbers of a page as the CSV export writes them (titles as headers).
    QStandardItemModel *numeros(int page) const { return numbers_.at(size_t(page)); }

    // Opens the window on a period (the register's) and computes at once.
    void abre(const QDate &first, const QDate &last);

    void FormShow(QObject *sender) override;
    void FormKeyPress(QObject *sender, int &key) override;
    virtual void B_CalculaClick(QObject *sender);
    virtual void B_SalvaImagemClick(QObject *sender);
    virtual void B_ImprimeClick(QObject *sender);
    virtual void B_ExportaClick(QObject *sender);

    // The page's chart as a picture, at its size on screen.
    QImage imagem(int page) const;

private:
    void fillCompanies();
    void showFigures();
    QString pageTitle(int page) const;

    VisitStatistics stats_;
    std::vector<QStandardItemModel *> numbers_;
};

// Opens the statistics window (modal) on a period.
void AbreEstatisticas(const QDate &first, const QDate &last, QWidget *parent = nullptr);

} // namespace visits::statistics
