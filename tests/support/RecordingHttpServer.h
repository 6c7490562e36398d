#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

// A small HTTP/1.1 server on a free loopback port for tests. It keeps every request as
// the exact bytes that came in, and answers each path from a queue of replies set by the
// test; a reply may be held back until the test releases it.
class RecordingHttpServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray raw;                        // request line, headers and body, as received
        QByteArray method;                     // "POST"
        QByteArray target;                     // "/logins/guestLogin?123"
        QByteArray path;                       // "logins/guestLogin" (no leading "/", no query)
        QByteArray query;                      // "123"
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };
    struct Reply {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers; // extra headers (Location, ...)
        bool hold = false;                            // wait for release()
        bool drop = false;                            // close the connection without an answer
    };

    explicit RecordingHttpServer(QObject *parent = nullptr);
    ~RecordingHttpServer() override;

    // Listens on 127.0.0.1 at a free port.
    bool listen();
    quint16 port() const;
    // "http://127.0.0.1:<port>/"
    QString address() const;

    // Replies for a path, used in order; when a path has none left, `fallback` answers.
    void enqueue(const QByteArray &path, const Reply &reply);
    void enqueue(const QByteArray &path, const QByteArray &body) { enqueue(path, Reply{200, body, {}, false, false}); }
    Reply fallback{404, "error=404", {}, false, false};

    // Replies held back so far, in arrival order; release sends the oldest one.
    int held() const { return int(held_.size()); }
    bool release();

    QList<Request> requests;

signals:
    void requestReceived();

private:
    struct Held {
        QTcpSocket *socket;
        Reply reply;
    };
    void onData(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Reply &reply);

    QTcpServer *server_;
    QHash<QTcpSocket *, QByteArray> buffers_;
    QHash<QByteArray, QList<Reply>> replies_;
    QList<Held> held_;
};
