#include "FakeHttp.h"

void FakeHttp::post(const QUrl &url, const QByteArray &formBody, Done done) {
    posts.append({url, formBody, std::move(done)});
}

int FakeHttp::outstanding() const {
    return int(posts.size()) - answered;
}

bool FakeHttp::answer(const QByteArray &body) {
    if (answered >= posts.size())
        return false;
    Done done = posts[answered++].done;
    done(HttpResult{true, 200, body});
    return true;
}
