#pragma once
#include "core/Record.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class HttpLoader;
class Random;

// The URL-encoded form layer: what goes on the wire and what comes back.
struct FormCodec {
    // name=value pairs joined by "&", each name and value percent-encoded as UTF-8 with
    // QUrl::toPercentEncoding, so "+" and "&" inside a value survive the trip.
    static QByteArray encode(const Form &form);
    // Decodes an answer body once: "+" is a space, "%XX" a byte, the bytes are UTF-8.
    // A body that is not such a list (an empty body or pair, a pair without "=", a bad
    // escape, invalid UTF-8) is no answer.
    static std::optional<Record> decode(const QByteArray &body);

    // The extra step for typed texts the messages send encoded twice (names, passwords,
    // comments): percent-encoded UTF-8, before the form encodes it again.
    static QString encodeText(const QString &text);
    // The extra step for answer fields the messages decode once more: "%XX" is a byte,
    // "+" stays "+". A text that does not decode is kept as it came.
    static QString decodeText(const QString &text);

    // Percent-decodes `bytes` (after "+" handling by the caller); nullopt on a bad escape
    // or invalid UTF-8.
    static std::optional<QString> percentDecode(const QByteArray &bytes);
};

// Sends one request: a POST of the form to url + "?" + a fresh random number, the answer
// parsed as URL-encoded variables. Every request has its own completion, so two requests
// in flight each reach their own handler.
class VellConnector {
public:
    // Called with the parsed answer; not called when there was no answer (a transport
    // failure, an HTTP error or redirect, a body that does not parse).
    using Handler = std::function<void(const Record &answer)>;
    // The failures that are known at once for what they are; any other lack of an answer is
    // left to the time-out, since a server that is slow may still answer.
    enum class Failure {
        Unreachable,   // no connection could be made to the server
        ServerTrouble, // the server answered with an HTTP 5xx status
    };
    using Failed = std::function<void(Failure)>;

    explicit VellConnector(Random *random) : random_(random) {}

    void request(HttpLoader &loader, const QString &url, Handler handler, const Form &form, Failed failed = {});
    // A whole number from 0 to 99999.
    int r();

private:
    Random *random_;
};
