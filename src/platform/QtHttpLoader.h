#pragma once
#include "Http.h"

#include <memory>

class QNetworkAccessManager;

// HTTP through QNetworkAccessManager. Redirects are not followed: a POST must never be
// re-sent as a GET behind our back, so a 3xx is reported as a failure.
class QtHttpLoader final : public HttpLoader {
public:
    QtHttpLoader();
    ~QtHttpLoader() override;
    void post(const QUrl &url, const QByteArray &formBody, Done done) override;
    int outstanding() const override { return outstanding_; }

private:
    // Made with the first request: a start that sends none (the tutorial, the login form)
    // never sets up the network stack.
    std::unique_ptr<QNetworkAccessManager> nam_;
    int outstanding_ = 0;
};
