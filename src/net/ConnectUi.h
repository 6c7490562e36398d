#pragma once
#include <QString>

// What the steps every message shares do to the user interface. The application object
// implements it, so the transport knows no screen.
class ConnectUi {
public:
    // On at each request: the loading indicator shows, and the top page no longer holds back
    // the answers of lists and details. Off at each answer and at the time-out.
    virtual void showLoading(bool on) = 0;
    // A notice of the effect overlay (EFFECT_TIMEOUT, EFFECT_ERROR_SESSION, ...).
    virtual void showEffect(int code) = 0;
    // The marquee text that an answer carries in `mq`, as received.
    virtual void showMarquee(const QString &text) = 0;
    // The server no longer knows the session (error 1).
    virtual void logout() = 0;
    // Whether a login answer has logged the user in.
    virtual bool loginFlg() const = 0;
    // A time-out while logged out offers the login form: its relogin state when a session
    // key is stored, else its first state.
    virtual void offerLogin(bool relogin) = 0;

protected:
    ~ConnectUi() = default;
};
