#pragma once
// The wait cursor as a service: a WaitCursor shows it for as long as it
// lives, so it is restored on every path out of a block, errors included.
// Tests may replace the service to see what was shown.
#include <Qt>

namespace visits::ui {

class CursorService {
public:
    virtual ~CursorService() = default;
    virtual void show(Qt::CursorShape shape) = 0; // on top of what is shown
    virtual void restore() = 0;                   // back to what was shown before
};

// The service in force: the one set last, or the application's override cursor.
CursorService &cursors();
// Replaces the service (nullptr restores the application's). Not owned.
void setCursorService(CursorService *service);

class WaitCursor {
public:
    explicit WaitCursor(Qt::CursorShape shape = Qt::WaitCursor);
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    CursorService &service_;
};

} // namespace visits::ui
