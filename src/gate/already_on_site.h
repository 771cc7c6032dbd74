#pragma once
// "Already on site": while a new visit is typed, a document (by its digits)
// or a plate that matches a visit still without an exit is said at once,
// with the visitor's name, the visit number and since when, and the guard
// may record that earlier visit's exit now (Yes) or go on (No: two entries
// may be right, a driver and his truck). Each earlier visit is asked about
// once per new visit.
#include "gate/exit_now.h"

#include <QSet>
#include <QVariant>

namespace visits::gate {

class AlreadyOnSite {
public:
    explicit AlreadyOnSite(ExitRecorder recorder) : recorder_(std::move(recorder)) {}

    // After the new visit's document or plate was left; `visit` is the row
    // being typed (a row not being inserted is left alone).
    void check(db::Query &visit);

private:
    ExitRecorder recorder_;
    QVariant newVisit_;   // the visit number the earlier visits were asked about for
    QSet<qint64> asked_;
};

} // namespace visits::gate
