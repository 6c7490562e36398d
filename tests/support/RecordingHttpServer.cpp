#include "RecordingHttpServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

RecordingHttpServer::RecordingHttpServer(QObject *parent) : QObject(parent), server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = server_->nextPendingConnection()) {
            buffers_.insert(s, {});
            connect(s, &QTcpSocket::readyRead, this, [this, s] { onData(s); });
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                buffers_.remove(s);
                for (qsizetype i = 0; i < held_.size(); ++i)
                    if (held_[i].socket == s)
                        held_.removeAt(i--);
                s->deleteLater();
            });
        }
    });
}

RecordingHttpServer::~RecordingHttpServer() = default;

bool RecordingHttpServer::listen() {
    return server_->listen(QHostAddress::LocalHost, 0);
}

quint16 RecordingHttpServer::port() const {
    return server_->serverPort();
}

QString RecordingHttpServer::address() const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(port());
}

void RecordingHttpServer::enqueue(const QByteArray &path, const Reply &reply) {
    replies_[path].append(reply);
}

bool RecordingHttpServer::release() {
    if (held_.isEmpty())
        return false;
    const Held h = held_.takeFirst();
    answer(h.socket, h.reply);
    return true;
}

void RecordingHttpServer::onData(QTcpSocket *socket) {
    QByteArray &buf = buffers_[socket];
    buf += socket->readAll();
    const qsizetype end = buf.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    Request req;
    const QList<QByteArray> lines = buf.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    req.method = first.value(0);
    req.target = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            req.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = req.headers.value("content-length", "0").toLongLong();
    if (buf.size() < end + 4 + length)
        return; // the body is still coming
    req.body = buf.mid(end + 4, length);
    req.raw = buf.left(end + 4 + length);
    buf.remove(0, end + 4 + length);
    const qsizetype q = req.target.indexOf('?');
    req.path = (q < 0 ? req.target : req.target.left(q)).mid(1);
    req.query = q < 0 ? QByteArray() : req.target.mid(q + 1);
    requests.append(req);

    QList<Reply> &queue = replies_[req.path];
    const Reply reply = queue.isEmpty() ? fallback : queue.takeFirst();
    emit requestReceived();
    if (reply.hold)
        held_.append({socket, reply});
    else
        answer(socket, reply);
}

void RecordingHttpServer::answer(QTcpSocket *socket, const Reply &reply) {
    if (reply.drop) {
        socket->abort();
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\n";
    out += "Content-Type: application/x-www-form-urlencoded\r\n";
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    for (const auto &[name, value] : reply.headers)
        out += name + ": " + value + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += reply.body;
    socket->write(out);
    socket->disconnectFromHost();
}
