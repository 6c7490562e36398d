#pragma once
#include "KifuScreen.h"

class KifuRegistMc : public KifuScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the record room")
public:
    KifuRegistMc(Application *app, KifuRoom *room, QObject *parent)
        : KifuScreen(app, room, parent, QStringLiteral("kifu_regist_mc")) {}
};
