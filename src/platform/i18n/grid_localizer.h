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
#include <QHash>
#include <QString>
#include <QStringList>

namespace visits::i18n {

class GridLocalizer {
public:
    // Reads the file; throws std::runtime_error naming the file when it
    // cannot be read or parsed.
    void loadFromFile(const QString &path);
    QStringList languages() const { return sectionNames_; }
    void setLanguageIndex(int index) { languageIndex_ = index; }
    int languageIndex() const { return languageIndex_; }
    void setActive(bool on) { active_ = on; }
    bool active() const { return active_; }

    QString text(const QString &id, const QString &builtIn) const;

private:
    QStringList sectionNames_;
    std::vector<QHash<QString, QString>> sections_;
    int languageIndex_ = -1;
    bool active_ = false;
};

// The localizer in force for every grid of the module.
GridLocalizer &gridLocalizer();

} // namespace visits::i18n
