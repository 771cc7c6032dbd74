#pragma once
// The built-in texts of the module's grids and editors (menus, dialogs,
// captions), replaceable from a localisation file: an INI file with one
// section per language in the order the file gives them, each holding
// text-id = text lines, for example
//
//   [Portuguese]
//   GridNoDataInfoText=<Nenhum dado para exibir>
//   [English]
//   GridNoDataInfoText=<No data to display>
//
// The texts of the active section replace the built-in ones while the
// localizer is active; an id missing there keeps its built-in text.
//
// A grid or editor asks for each of its built-in texts when it shows it and
// asks again on `changed`:
//
//   const auto &localizer = i18n::gridLocalizer();
//   footer->setText(localizer.text("GridNoDataInfoText", "<Nenhum dado para exibir>"));
//   connect(&localizer, &i18n::GridLocalizer::changed, this, &Grid::retranslate);
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

namespace visits::i18n {

class GridLocalizer : public QObject {
    Q_OBJECT
public:
    // Reads the file; throws std::runtime_error naming the file when it
    // cannot be read or parsed.
    void loadFromFile(const QString &path);
    QStringList languages() const { return sectionNames_; }
    void setLanguageIndex(int index);
    int languageIndex() const { return languageIndex_; }
    void setActive(bool on);
    bool active() const { return active_; }

    QString text(const QString &id, const QString &builtIn) const;

signals:
    // The texts in force may have changed: a file was loaded, the language
    // index or the active switch changed.
    void changed();

private:
    QStringList sectionNames_;
    std::vector<QHash<QString, QString>> sections_;
    int languageIndex_ = -1;
    bool active_ = false;
};

// The localizer in force for every grid of the module.
GridLocalizer &gridLocalizer();

} // namespace visits::i18n
