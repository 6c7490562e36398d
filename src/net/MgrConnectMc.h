#pragma once
#include "ConnectPaths.h"
#include "VellConnector.h"
#include "core/Record.h"
#include "platform/Time.h"

#include <QObject>
#include <functional>

class Zavoni;

// The connection manager: every server message is a request, its completion and its
// handler (tell…). The request/response frame is shared by all messages.
class MgrConnectMc : public QObject {
    Q_OBJECT
public:
    explicit MgrConnectMc(Zavoni *app);

    bool loadingFlg = false;
    // The time-out of a request; 0 while it does not run.
    Timers::Id connectTimer = 0;
    static constexpr int CONNECT_TIMEOUT_MS = 9500;

    // account, user and ranking messages
    void guestLogin();
    void autoLogin();
    void reAutoLogin();
    void newLogin(const QString &name, const QString &password);
    void yesLogin(const QString &name, const QString &password);
    void changeAcount(const QString &name, const QString &password);
    void blockOpen();
    void ranking(int rankCode, int page);

    void tellGuestLogin(const Record &answer);
    void tellAutoLogin(const Record &answer);
    void tellReAutoLogin(const Record &answer);
    void tellNewLogin(const Record &answer);
    void tellYesLogin(const Record &answer);
    void tellChangeAcount(const Record &answer);
    void tellBlockOpen(const Record &answer);
    void tellRanking(const Record &answer);
    // Copies the user fields of a login answer into the user record.
    void saveUserData(const Record &answer);

    // ---- the steps every message shares ----
    void connectCommonRequest();
    void connectCommonResponse(const Record &answer);
    void sessionError(const Record &answer);
    void serverError(const Record &answer);
    void connectTimeout();
    // ADDRESS: the server base address, ending with "/".
    QString address() const;

    using Tell = std::function<void(const Record &answer)>;
    // One message: the common request step, the message's fields plus game_id and
    // session_key by the path's rule, then the post. The answer runs the common response
    // step and then `tell`. A message group adds a request in one line:
    //   send(ConnectPaths::URL_GAME_LIST, Form().add("page", page), &MgrConnectMc::tellGameList);
    void send(const char *path, const Form &fields, Tell tell);
    void send(const char *path, const Form &fields, void (MgrConnectMc::*tell)(const Record &));

private:
    // The completion of every message.
    void onComplete(const Record &answer, const Tell &tell);

    Zavoni *app;
    VellConnector con;
};
