#pragma once
#include "core/Record.h"

#include <QObject>

class Zavoni;

// The connection manager: every server message is a request, its completion and its
// handler (tell…). The request/response frame is shared by all messages.
class MgrConnectMc : public QObject {
    Q_OBJECT
public:
    explicit MgrConnectMc(Zavoni *app);

    bool loadingFlg = false;

    // account, user and ranking messages
    void guestLogin();
    void autoLogin();
    void reAutoLogin();
    void newLogin(const QString &name, const QString &password);
    void yesLogin(const QString &name, const QString &password);
    void changeAcount(const QString &name, const QString &password);
    void blockOpen();
    void ranking(int rankCode, int page);

private:
    Zavoni *app;
};
