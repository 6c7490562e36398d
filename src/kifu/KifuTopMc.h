#pragma once
#include "KifuScreen.h"

class KifuTopMc : public KifuScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the record room")
public:
    KifuTopMc(Application *app, KifuRoom *room, QObject *parent)
        : KifuScreen(app, room, parent, QStringLiteral("kifu_top_mc")) {}
};
