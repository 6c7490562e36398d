#pragma once
#include "core/Btn.h"

class Zavoni;

// The block-release control of the user info panel: enabled only while the server allows
// releases and the user has blocked someone.
class BtnBlockOpenMc : public Btn {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
public:
    BtnBlockOpenMc(Zavoni *app, QObject *owner, const QString &memberName);
    void changeStatus(const QString &blockFlg);

private:
    Zavoni *app;
};
