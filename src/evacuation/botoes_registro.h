#pragma once
// What the register's window shows of the roll call and the shift-change
// review: the texts of its buttons B_Evacuacao ("E&vacuação") and B_Revisao
// ("&Revisão") and their menu twins Evacuacao1 and Revisao1, in the module's
// language. The window makes the controls, with these objectNames; the
// texts come from here.
class QWidget;

namespace visits::evacuation {

void traduzBotoesRegistro(QWidget *window);

} // namespace visits::evacuation
