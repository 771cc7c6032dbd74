/*
 * Shows a cursor for the lifetime of an object, through a replaceable service that falls back to
 * Qt's stack of override cursors.
 */
#include "platform/ui/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace visits::ui {

namespace {

class OverrideCursor final : public CursorService {
public:
    void show(Qt::CursorShape shape) override { QGuiApplication::setOverrideCursor(QCursor(shape)); }
    void restore() override { QGuiApplication::restoreOverrideCursor(); }
};

CursorService *&current()
{
    static CursorService *service = nullptr;
    return service;
}

} // namespace

CursorService &cursors()
{
    static OverrideCursor application;
    return current() ? *current() : application;
}

void setCursorService(CursorService *service) { current() = service; }

// The service is looked up once and kept, so show and restore reach the same one even if another
// is set meanwhile. It must outlive this object.
WaitCursor::WaitCursor(Qt::CursorShape shape) : service_(cursors()) { service_.show(shape); }

WaitCursor::~WaitCursor() { service_.restore(); }

} // namespace visits::ui
