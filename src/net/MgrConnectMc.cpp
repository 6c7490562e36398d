#include "MgrConnectMc.h"
#include "shell/Zavoni.h"

MgrConnectMc::MgrConnectMc(Zavoni *app) : QObject(app), app(app) {
    setObjectName(QStringLiteral("mgr_connect_mc"));
}

void MgrConnectMc::guestLogin() {}
void MgrConnectMc::autoLogin() {}
void MgrConnectMc::reAutoLogin() {}
void MgrConnectMc::newLogin(const QString &, const QString &) {}
void MgrConnectMc::yesLogin(const QString &, const QString &) {}
void MgrConnectMc::changeAcount(const QString &, const QString &) {}
void MgrConnectMc::blockOpen() {}
void MgrConnectMc::ranking(int, int) {}
