#pragma once
#include "core/Screen.h"

class KifuTopMc : public Screen {
    Q_OBJECT
public:
    KifuTopMc(Zavoni *app, QObject *parent) : Screen(app, parent, QStringLiteral("kifu_top_mc")) {}
};
