#pragma once
#include "Http.h"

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
    QNetworkAccessManager *nam_;
    int outstanding_ = 0;
};
