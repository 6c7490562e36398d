#pragma once
#include "core/Btn.h"

#include <QString>

// Every control of the client: its press animation and its guard. The rows are data; the
// screen that owns a control binds its operation when it makes the control.
struct ControlTable {
    static const ControlSpec *find(const QString &className);
    static const QList<ControlSpec> &all();
};
