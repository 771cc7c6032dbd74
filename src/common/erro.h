#pragma once
// The error window: every error that escapes a handler of the module's
// windows ends here. The database's message function turns the raw message
// into the text the user reads; the raw message is kept for support staff,
// who can copy both. An error of the accounting posting (marker "CTB_ONLINE")
// is not shown: its inconsistencies are recorded, listed when there are any,
// and cleared.
#include "platform/i18n/translator.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <exception>

namespace visits::common {

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);

    QString sMensagemTecnica; // the raw message of the last error shown
    QLabel *Image1;           // background picture
    QLabel *Image2;           // icon
    QPlainTextEdit *Memo1;    // the readable message
    QToolButton *SpeedButton1;
    QMenu *PopupMenu1;
    QAction *Copiarinformaestcnicas1;
    QAction *Fechar1;
    i18n::Translator *siLang_F_Erro; // the window's texts in the module's language

    // The module's handler of unhandled errors: only the error's message is used.
    void Translate(std::exception_ptr error);
    void Translate(const QString &message);

    virtual void SpeedButton1Click(QObject *sender);
    virtual void Copiarinformaestcnicas1Click(QObject *sender);

    // The five lines Copiarinformaestcnicas1Click puts on the clipboard.
    QString technicalText() const;

private:
    void showMessage(const QString &message);
    void processInconsistencies();
};

// The shared error window, from start-up to the module's end; null outside that time.
TF_Erro *F_Erro();
void setF_Erro(TF_Erro *window);

} // namespace visits::common
