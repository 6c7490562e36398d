#pragma once
// A loader that keeps every post and answers it only when a test says so, in the order sent.
#include "platform/Http.h"

#include <QList>
#include <QUrl>

class FakeHttp final : public HttpLoader {
public:
    struct Post {
        QUrl url;
        QByteArray body;
        Done done;
    };
    void post(const QUrl &url, const QByteArray &formBody, Done done) override;
    int outstanding() const override;
    // Answers the oldest unanswered post with a body (status 200).
    bool answer(const QByteArray &body);
    QList<Post> posts;
    int answered = 0;
};
