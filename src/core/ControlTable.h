#pragma once
#include "Btn.h"

#include <QString>

// Every control of the client: its press animation and its guard. The rows are data; the
// screen that owns a control binds its operation when it makes the control.
struct ControlTable {
    static const ControlRow *find(const QString &className);
    static const QList<ControlRow> &all();
    // The member name that a control of this class takes where nothing else is said:
    // "BtnGameListBackMc" → "btn_game_list_back_mc".
    static QString memberName(const QString &className);
    // Makes the control of class `className` on `owner`; every control of the client is
    // made here, so that its row always comes from the table.
    static Btn *make(QObject *owner, const QString &memberName, const QString &className, FrameTicker *ticker);
};
