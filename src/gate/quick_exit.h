#pragma once
// "Saída rápida": a field where the guard types or scans what he has in hand
// (a document, a plate, a visit number or a badge's code) and presses Enter.
// One pending visit matches: the exit is confirmed and recorded now. Several:
// they are listed to pick with the arrows. None: the guard is told, the
// text stays; a visit that matches but already left says when it left.
// After an exit the field is emptied and keeps the focus, for the next one.
#include "gate/exit_now.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace visits::gate {

class QuickExit : public QWidget {
    Q_OBJECT
public:
    QuickExit(ExitRecorder recorder, QWidget *parent = nullptr);

    QLabel *L_SaidaRapida;
    QLineEdit *E_SaidaRapida;

    // What Enter in the field does.
    void recordExit();

signals:
    void exitRecorded(qint64 id);

private:
    ExitRecorder recorder_;
};

} // namespace visits::gate
