// The server's HTTP engine over real sockets: slow and idle clients, oversized heads, bodies
// cut short and the connections one address may hold. The clients are raw non-blocking
// sockets, so that a test can hold hundreds of half-sent requests from one thread.
#include "ServerFixture.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <dirent.h>
#include <fstream>
#include <mutex>
#include <thread>

namespace {

using SteadyClock = std::chrono::steady_clock;

// One client connection from a chosen loopback address (127.0.0.2 is another client than
// 127.0.0.1 to the server).
class RawClient {
public:
    RawClient(int port, const char *from = "127.0.0.1") {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from, &local.sin_addr);
        ::bind(fd_, reinterpret_cast<sockaddr *>(&local), sizeof local);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        ::connect(fd_, reinterpret_cast<sockaddr *>(&to), sizeof to);
        int one = 1;
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~RawClient() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    RawClient(const RawClient &) = delete;

    // Sends all of it (waiting for room in the socket as needed); false when the server
    // closed the connection first.
    bool send(const std::string &data) {
        std::size_t at = 0;
        while (at < data.size()) {
            const ssize_t n = ::send(fd_, data.data() + at, data.size() - at, MSG_NOSIGNAL);
            if (n > 0) {
                at += static_cast<std::size_t>(n);
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINPROGRESS)) {
                if (!wait(POLLOUT, 10000))
                    return false;
            } else {
                return false;
            }
        }
        return true;
    }
    void shutdownSending() { ::shutdown(fd_, SHUT_WR); }

    // Reads one answer (head and Content-Length body), or until the server closes; empty
    // when nothing came within the time.
    std::string answer(int waitMs = 30000) {
        const auto end = SteadyClock::now() + std::chrono::milliseconds(waitMs);
        while (!complete()) {
            const int left = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(end - SteadyClock::now()).count());
            if (left <= 0 || !wait(POLLIN, left))
                break;
            char buf[16384];
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) {
                closed_ = true;
                break;
            }
            in_.append(buf, static_cast<std::size_t>(n));
        }
        std::string out = in_;
        in_.clear();
        return out;
    }
    // True when the server has closed the connection (read end or reset), waiting up to the time.
    bool closedByServer(int waitMs) {
        if (closed_)
            return true;
        if (!wait(POLLIN, waitMs))
            return false;
        char buf[4096];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        return n == 0 || (n < 0 && errno != EAGAIN);
    }

private:
    bool wait(short events, int ms) {
        pollfd p{fd_, events, 0};
        return ::poll(&p, 1, ms) > 0;
    }
    bool complete() const {
        const auto head = in_.find("\r\n\r\n");
        if (head == std::string::npos)
            return false;
        const auto cl = in_.find("Content-Length: ");
        if (cl == std::string::npos || cl > head)
            return true;
        return in_.size() >= head + 4 + std::stoul(in_.substr(cl + 16));
    }

    int fd_ = -1;
    std::string in_;
    bool closed_ = false;
};

std::string post(const std::string &path, const std::string &body, bool keepAlive = true) {
    return "POST /" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
           (keepAlive ? "" : "Connection: close\r\n") + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
           body;
}
const std::string GET_INDEX = "GET /webs/index HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

int status(const std::string &answer) {
    return answer.size() > 12 && answer.compare(0, 9, "HTTP/1.1 ") == 0 ? std::stoi(answer.substr(9, 3)) : 0;
}
QString bodyOf(const std::string &answer) {
    const auto head = answer.find("\r\n\r\n");
    return head == std::string::npos ? QString() : QString::fromStdString(answer.substr(head + 4));
}

int threadCount() {
    int n = 0;
    if (DIR *d = opendir("/proc/self/task")) {
        while (dirent *e = readdir(d))
            n += e->d_name[0] != '.';
        closedir(d);
    }
    return n;
}

long residentKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

} // namespace

class TestServerHttp : public QObject {
    Q_OBJECT

private slots:
    // Hundreds of half-sent heads and bodies from one address hold no worker: another client
    // is answered at once while they drip, and they are dropped at their deadlines.
    void slowClientsDoNotStallOthers() {
        ServerFixture f;
        f.http.perAddress = 1000;
        f.http.head = std::chrono::milliseconds(1500);
        f.http.body = std::chrono::milliseconds(1500);
        f.restart();
        const QString key = f.guestLogin()["key"];
        const std::string autoLogin = "session_key=" + key.toStdString() + "&game_id=3";
        std::vector<std::unique_ptr<RawClient>> slow;
        for (int i = 0; i < 200; ++i) {
            slow.push_back(std::make_unique<RawClient>(f.port()));
            QVERIFY(slow.back()->send("POST /logins/autoLogin HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le"));
            slow.push_back(std::make_unique<RawClient>(f.port()));
            QVERIFY(
                slow.back()->send("POST /logins/autoLogin HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 200\r\n\r\n"
                                  "session_key="));
        }
        QTRY_COMPARE_WITH_TIMEOUT(f.server().http().connections(), 400, 10000);

        RawClient other(f.port(), "127.0.0.2");
        std::vector<long long> ms;
        for (int i = 0; i < 20; ++i) {
            const auto t0 = SteadyClock::now();
            QVERIFY(other.send(post("logins/autoLogin", autoLogin)));
            const std::string a = other.answer();
            ms.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - t0).count());
            QCOMPARE(status(a), 200);
            QVERIFY2(bodyOf(a).contains("lc=1"), a.c_str());
        }
        std::sort(ms.begin(), ms.end());
        QVERIFY2(ms[ms.size() / 2] < 100, qPrintable(QString::number(ms[ms.size() / 2])));
        QVERIFY(ms.back() < 1500); // never waiting on the slow clients' deadlines

        // At their deadlines the slow ones are closed; the honest one stays.
        QTRY_COMPARE_WITH_TIMEOUT(f.server().http().connections(), 1, 20000);
        QVERIFY(slow.front()->closedByServer(1000));
        QVERIFY(other.send(post("logins/autoLogin", autoLogin)));
        QCOMPARE(status(other.answer()), 200);
    }

    // Thousands of idle keep-alive connections are held by the event loop, not a thread each.
    void idleConnectionsTakeNoThreads() {
        ServerFixture f;
        f.http.perAddress = 5000;
        f.http.idle = std::chrono::minutes(5);
        f.restart();
        QCOMPARE(status([&] {
                     RawClient warm(f.port());
                     warm.send(GET_INDEX);
                     return warm.answer();
                 }()),
                 200);
        const int threadsBefore = threadCount();
        std::vector<std::unique_ptr<RawClient>> idle;
        for (int i = 0; i < 2000; ++i)
            idle.push_back(std::make_unique<RawClient>(f.port()));
        // Each has been answered once and stays open.
        for (auto &c : idle)
            QVERIFY(c->send(post("logins/logout", "game_id=3")));
        for (auto &c : idle)
            QCOMPARE(status(c->answer()), 200);
        QCOMPARE(f.server().http().connections(), 2000);
        QCOMPARE(threadCount(), threadsBefore);
        RawClient other(f.port(), "127.0.0.2");
        QVERIFY(other.send(GET_INDEX));
        QCOMPARE(status(other.answer()), 200);
        // And each can still be used.
        QVERIFY(idle.back()->send(post("logins/logout", "game_id=3")));
        QCOMPARE(status(idle.back()->answer()), 200);
    }

    // A head past the limit is refused with 431 as it arrives, without being kept; a 64 KB
    // one as well as a megabyte.
    void oversizedHeadIsRefused() {
        ServerFixture f;
        f.http.perAddress = 1000;
        f.restart();
        std::string head = "POST /logins/guestLogin HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        while (head.size() < 1000 * 1024)
            head += "X-Filler: " + std::string(90, 'x') + "\r\n";
        head += "Content-Length: 9\r\n\r\ngame_id=3";
        const long before = residentKb();
        std::vector<std::unique_ptr<RawClient>> clients;
        for (int i = 0; i < 50; ++i) {
            clients.push_back(std::make_unique<RawClient>(f.port()));
            clients.back()->send(head);
        }
        for (auto &c : clients)
            QCOMPARE(status(c->answer()), 431);
        // Heads kept whole would be 50 MB; what is kept is a buffer of the limit's size per
        // connection (and, on a sanitizer build, its freed memory held back for checks).
        const long grown = residentKb() - before;
        QVERIFY2(grown < 16 * 1024, qPrintable(QString::number(grown) + " KB"));
        QCOMPARE(f.guestLogin().status, 200);
        RawClient small(f.port());
        small.send(head.substr(0, 64 * 1024 - 4) + "\r\n\r\n");
        QCOMPARE(status(small.answer()), 431);
    }

    // A body shorter than its Content-Length is refused and nothing of it is stored.
    void truncatedBodyIsNeverTaken() {
        ServerFixture f;
        const QString key = f.guestLogin()["key"];
        const std::string session = "session_key=" + key.toStdString() + "&game_id=3";
        QCOMPARE(f.post("/kifus/addKifu", {{"session_key", key}, {"game_id", "3"}})["userKifuId"], QString("1"));
        const std::string save = session + "&user_kifu_id=1&answer_csv=77760_33340_";
        std::string request = post("kifus/saveKifu", save);
        request.resize(request.size() - 6); // the last move is missing
        RawClient c(f.port());
        QVERIFY(c.send(request));
        c.shutdownSending();
        const std::string a = c.answer();
        QCOMPARE(status(a), 200);
        QVERIFY2(bodyOf(a).contains("error=3"), a.c_str());
        QVERIFY(c.closedByServer(5000));
        Reply list = f.post("/kifus/kifuList", {{"page", "1"}, {"session_key", key}, {"game_id", "3"}});
        QCOMPARE(list["userKifuId1"], QString("1"));
        QCOMPARE(list["answerCsv1"], QString());
        QVERIFY(f.log.str().find("error=3") != std::string::npos);
    }

    // One address holds only its share of connections; others are not held back by it, and
    // a closed connection frees its place.
    void connectionsPerAddressAreCapped() {
        ServerFixture f;
        f.http.perAddress = 4;
        f.restart();
        std::vector<std::unique_ptr<RawClient>> held;
        for (int i = 0; i < 4; ++i) {
            held.push_back(std::make_unique<RawClient>(f.port()));
            QVERIFY(held.back()->send(GET_INDEX));
            QCOMPARE(status(held.back()->answer()), 200);
        }
        RawClient over(f.port());
        over.send(GET_INDEX);
        QCOMPARE(status(over.answer()), 0);
        QVERIFY(over.closedByServer(5000));

        RawClient other(f.port(), "127.0.0.2");
        QVERIFY(other.send(GET_INDEX));
        QCOMPARE(status(other.answer()), 200);

        held.pop_back();
        QTRY_COMPARE_WITH_TIMEOUT(f.server().http().connections(), 4, 5000);
        RawClient again(f.port());
        QVERIFY(again.send(GET_INDEX));
        QCOMPARE(status(again.answer()), 200);
    }

    // A handler marked quick is answered on the loop that read it, so it is not held back by
    // workers that all wait (on the database, say); the waiting ones are answered afterwards.
    void quickRequestsPassBusyWorkers() {
        std::mutex m;
        std::condition_variable cv;
        bool released = false;
        int waiting = 0;
        zs::HttpLimits limits;
        limits.workers = 1;
        limits.ioThreads = 3;
        zs::HttpServer server(limits, zs::ProxyRule{}, [&](const zs::HttpRequest &req, zs::HttpResponse &res) {
            if (req.path == "/wait") {
                std::unique_lock lock(m);
                ++waiting;
                cv.notify_all();
                cv.wait(lock, [&] { return released; });
            }
            res.set_content(req.path, "text/plain");
        });
        server.answerOnLoop([](const zs::HttpRequest &req) { return req.path == "/quick"; });
        const int port = server.bind("127.0.0.1", 0);
        QVERIFY(port > 0);
        std::thread loop([&] { server.run(); });
        auto release = [&] {
            {
                std::lock_guard lock(m);
                released = true;
            }
            cv.notify_all();
        };
        // A failed check returns early: the workers and the loops still end.
        const std::shared_ptr<void> end(nullptr, [&](void *) {
            release();
            server.stop();
            loop.join();
        });
        const std::string waitReq = "GET /wait HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        const std::string quickReq = "GET /quick HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

        RawClient first(port), second(port);
        QVERIFY(first.send(waitReq));
        {
            std::unique_lock lock(m);
            QVERIFY(cv.wait_for(lock, std::chrono::seconds(10), [&] { return waiting == 1; }));
        }
        QVERIFY(second.send(waitReq)); // queued behind the only worker
        // Connections on every loop, each with requests one after another on it.
        std::vector<std::unique_ptr<RawClient>> quick;
        for (int i = 0; i < 4; ++i) {
            quick.push_back(std::make_unique<RawClient>(port));
            for (int k = 0; k < 2; ++k) {
                QVERIFY(quick.back()->send(quickReq));
                const std::string a = quick.back()->answer(10000);
                QCOMPARE(status(a), 200);
                QCOMPARE(bodyOf(a), QString("/quick"));
            }
        }
        release();
        QCOMPARE(bodyOf(first.answer()), QString("/wait"));
        QCOMPARE(bodyOf(second.answer()), QString("/wait"));
    }

    // A client that asks leave to send its body is given it, then answered.
    void expectContinueIsGranted() {
        ServerFixture f;
        RawClient c(f.port());
        QVERIFY(c.send("POST /logins/guestLogin HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\n"
                       "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 22\r\n\r\n"));
        QCOMPARE(status(c.answer()), 100);
        QVERIFY(c.send("session_key=&game_id=3"));
        const std::string a = c.answer();
        QCOMPARE(status(a), 200);
        QVERIFY(bodyOf(a).contains("key="));
    }

    // Every message answer is marked for no cache: a login's carries the session key.
    void messageAnswersAreNotStored() {
        ServerFixture f;
        Reply r = f.guestLogin();
        QVERIFY(r.has("key"));
        QCOMPARE(QString::fromStdString(r.headers.find("Cache-Control")->second), QString("no-store"));
    }
};

QTEST_GUILESS_MAIN(TestServerHttp)
#include "test_server_http.moc"
