#pragma once
#include "core/Screen.h"

class KifuTopMc : public AppScreen {
    Q_OBJECT
public:
    KifuTopMc(Application *app, QObject *parent) : AppScreen(app, parent, QStringLiteral("kifu_top_mc")) {}
};
