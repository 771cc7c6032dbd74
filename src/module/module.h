#pragma once
// The module's life inside its host: start-up at load, the hand-over of the
// host's connection, the visit list, and the end before unloading.
#include "include_visits.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace visits::module {

// Creates the application object and the shared objects, hidden, and sets
// the module's short date format. Runs when the library is loaded; after
// libExit, or when the load found no display, it runs again at the next
// call. Does nothing while the module runs. Without a display (and no
// application object of the host's) it throws instead of letting Qt end the
// process.
void startUp();
// Destroys the shared objects in creation order, then the application object.
void libExit();

// Connects the register's way to who is on site (its roll-call and review
// buttons, the refresh of this workstation's copy after its searches and
// saves) to the evacuation windows. Part of the start-up; LibExit undoes it.
void connectRegisterToOnSite();

void DBSync(const visits_db_handle *handle);
void EX_F_Visita(bool modal);

// The visit list window that EX_F_Visita created last (not owned).
QWidget *F_Visita();

// The visit list window is created through this factory; without one (the
// default) it is the visitor register, TF_Visita.
using VisitWindowFactory = std::function<QWidget *(QObject *owner)>;
void setVisitWindowFactory(VisitWindowFactory factory);

// The workstation's clock, replaceable so the clock check can be exercised.
using Clock = std::function<QDateTime()>;
void setWorkstationClock(Clock clock);

// True when the two clocks are at most three hours (0.125 day) apart.
bool clocksAgree(const QDateTime &server, const QDateTime &local);

} // namespace visits::module
