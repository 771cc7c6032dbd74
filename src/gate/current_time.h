#pragma once
// The current time in one key: F9 in a date-time field of a row (the
// visit's entry or exit) puts the server's current date and time in it, as
// if typed; a field that cannot be changed (read-only viewing) keeps its value.
namespace visits::ui {
class DbEdit;
}

namespace visits::gate {

void takeCurrentTimeOnKey(ui::DbEdit *field);

} // namespace visits::gate
