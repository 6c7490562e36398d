#pragma once
#include "ConnectPaths.h"
#include "VellConnector.h"
#include "core/Record.h"
#include "platform/Time.h"

#include <QObject>
#include <functional>

class ConnectUi;
struct Platform;

// The steps every server message shares: the common request step, the post, the common
// response step, and the time-out. Each room adds its messages in its own files: a request
// is one send line with the path constant and its handler,
//   net.send(ConnectPaths::URL_GAME_LIST, Form().add("page", page), this, &VoteMessages::tellGameList);
// and the handler (tell…) gets the answer after the common response step.
class ConnectCommon : public QObject {
    Q_OBJECT
public:
    ConnectCommon(QObject *parent, Platform &platform, ConnectUi &ui);

    bool loadingFlg = false;
    // The time-out of a request; 0 while it does not run.
    Timers::Id connectTimer = 0;
    static constexpr int CONNECT_TIMEOUT_MS = 9500;

    void connectCommonRequest();
    void connectCommonResponse(const Record &answer);
    void sessionError(const Record &answer);
    void serverError(const Record &answer);
    void connectTimeout();
    // A request that is known to have failed (no connection, an HTTP 5xx): reported at once,
    // and then as a time-out would be.
    void connectFailed(VellConnector::Failure failure);
    // ADDRESS: the server base address, ending with "/".
    QString address() const;

    using Tell = std::function<void(const Record &answer)>;
    // One message: the common request step, the message's fields plus session_key by the
    // path's rule and game_id, then the post. The answer runs the common response step and
    // then `tell`.
    void send(const ConnectPath &path, const Form &fields, Tell tell);
    template <class Owner>
    void send(const ConnectPath &path, const Form &fields, Owner *owner, void (Owner::*tell)(const Record &)) {
        send(path, fields, [owner, tell](const Record &answer) { (owner->*tell)(answer); });
    }
    // A message that the user did not ask for (the light poll of an open screen): no loading
    // indicator, no time-out and no notice of a failure, and the top page's hold on answers
    // stays as it is. An answer still logs out on a lost session and brings the marquee; then
    // `tell`. `done` runs once the request is over, answered or failed; an answer that never
    // comes is the caller's to give up on.
    void sendQuiet(const ConnectPath &path, const Form &fields, Tell tell, std::function<void()> done);

private:
    // The message's fields with session_key by the path's rule and game_id.
    Form fullForm(const ConnectPath &path, const Form &fields) const;
    // What the time-out does, with its notice: the indicator off, the timer stopped, and the
    // login form offered to a user who is not logged in.
    void stopWaiting(int effect);
    Platform &platform_;
    ConnectUi &ui_;
    VellConnector con;
};
