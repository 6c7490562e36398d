#include "VellConnector.h"
#include "platform/Http.h"
#include "platform/Time.h"

#include <QStringDecoder>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {
bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
} // namespace

QByteArray FormCodec::encode(const Form &form) {
    QByteArray out;
    for (const auto &[name, value] : form.fields()) {
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(name);
        out += '=';
        out += QUrl::toPercentEncoding(value);
    }
    return out;
}

std::optional<QString> FormCodec::percentDecode(const QByteArray &bytes) {
    // fromPercentEncoding lets "%G1" through as it stands; a malformed escape is an error.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '%')
            continue;
        if (i + 2 >= bytes.size() || !isHex(bytes[i + 1]) || !isHex(bytes[i + 2]))
            return std::nullopt;
        i += 2;
    }
    const QByteArray raw = QByteArray::fromPercentEncoding(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(raw);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

std::optional<Record> FormCodec::decode(const QByteArray &body) {
    if (body.isEmpty())
        return std::nullopt;
    Record answer;
    for (const QByteArray &pair : body.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        if (eq <= 0)
            return std::nullopt;
        QByteArray name = pair.left(eq);
        QByteArray value = pair.mid(eq + 1);
        name.replace('+', ' ');
        value.replace('+', ' ');
        const auto n = percentDecode(name);
        const auto v = percentDecode(value);
        if (!n || !v)
            return std::nullopt;
        answer.insert(*n, *v);
    }
    return answer;
}

QString FormCodec::encodeText(const QString &text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString FormCodec::decodeText(const QString &text) {
    return percentDecode(text.toUtf8()).value_or(text);
}

int VellConnector::r() {
    const int n = int(std::floor(random_->fraction() * 100000));
    // A fraction is below 1, but a rounding source must not give 100000.
    return std::clamp(n, 0, 99999);
}

void VellConnector::request(HttpLoader &loader, const QString &url, Handler handler, const Form &form, Failed failed) {
    const QUrl to(url + u'?' + QString::number(r()));
    loader.post(to, FormCodec::encode(form),
                [handler = std::move(handler), failed = std::move(failed)](const HttpResult &result) {
                    if (!result.ok) {
                        if (!failed)
                            return;
                        if (result.unreachable)
                            failed(Failure::Unreachable);
                        else if (result.status >= 500 && result.status < 600)
                            failed(Failure::ServerTrouble);
                        return;
                    }
                    if (const auto answer = FormCodec::decode(result.body))
                        handler(*answer);
                });
}
