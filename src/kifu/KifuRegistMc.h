#pragma once
#include "KifuScreen.h"

class KifuRegistMc : public KifuScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the record room")
public:
    KifuRegistMc(Application *app, KifuRoom *room, QObject *parent)
        : KifuScreen(app, room, parent, QStringLiteral("kifu_regist_mc")) {}

    // Opens a record just added, at its start.
    void displayNew(int userKifuId);
    // Opens a record of the list at move `progress`.
    void displayByUserKifuIdAndProgress(int userKifuId, int progress);
};
