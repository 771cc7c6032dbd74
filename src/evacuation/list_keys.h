#pragma once
// The keys the roll call and the review read in their typing fields before
// the fields do: the ones that move the list's current row, and a plain Enter.
#include <QKeyEvent>

namespace visits::evacuation {

// Up, Down, Page Up or Page Down: the list's current row moves.
inline bool movimento(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// Neither Ctrl, Alt nor Meta is held (Shift may be).
inline bool semModificador(const QKeyEvent *key)
{
    return !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

inline bool ehEnter(const QKeyEvent *key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

} // namespace visits::evacuation
