#include "QtHttpLoader.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

QtHttpLoader::QtHttpLoader() = default;

QtHttpLoader::~QtHttpLoader() = default;

void QtHttpLoader::post(const QUrl &url, const QByteArray &formBody, Done done) {
    QNetworkRequest req(url);
    req.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!nam_) {
        nam_ = std::make_unique<QNetworkAccessManager>();
        nam_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    QNetworkReply *reply = nam_->post(req, formBody);
    ++outstanding_;
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, done = std::move(done)] {
        --outstanding_;
        HttpResult r;
        r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        r.body = reply->readAll();
        r.ok = reply->error() == QNetworkReply::NoError && r.status >= 200 && r.status < 300;
        switch (reply->error()) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyNotFoundError:
            r.unreachable = true;
            break;
        default:
            break;
        }
        reply->deleteLater();
        done(r);
    });
}
