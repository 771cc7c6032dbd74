#pragma once
// A window of the module shown modally for one action: owned by the
// module's application object while it shows (so it goes with the module if
// the module goes first), destroyed when the action ends, however it ends.
class QWidget;

namespace visits::evacuation {

void mostraModalEDestroi(QWidget *window);

} // namespace visits::evacuation
