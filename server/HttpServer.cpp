#include "HttpServer.h"

#include "FormCodec.h"
#include "WorkerPool.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>

#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace zs {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

bool equalNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string findHeader(const std::vector<std::pair<std::string, std::string>> &headers, std::string_view name) {
    for (const auto &[k, v] : headers)
        if (equalNoCase(k, name))
            return v;
    return {};
}

int loopCount(int configured) {
    if (configured > 0)
        return configured;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
}

// The kernel cuts a larger backlog to its own limit silently, so asking for that limit is
// asking for the most it gives.
int systemBacklog() {
    int most = SOMAXCONN;
    std::ifstream in("/proc/sys/net/core/somaxconn");
    int configured = 0;
    if (in >> configured && configured > most)
        most = configured;
    return most;
}

// How long a connection that is closed after an answer keeps reading what the client still
// sends, so that the close does not reset the connection before the answer is read.
constexpr std::chrono::milliseconds LINGER{2000};
constexpr std::size_t LINGER_BYTES = 1024 * 1024;
constexpr std::size_t BODY_CHUNK = 16 * 1024;

} // namespace

std::string HttpRequest::header(std::string_view name) const {
    return findHeader(headers, name);
}

void HttpResponse::set_header(std::string name, std::string value) {
    for (auto &[k, v] : headers)
        if (equalNoCase(k, name)) {
            v = std::move(value);
            return;
        }
    headers.emplace_back(std::move(name), std::move(value));
}

void HttpResponse::set_content(std::string content, std::string contentType) {
    body = std::move(content);
    set_header("Content-Type", std::move(contentType));
}

std::string HttpResponse::header(std::string_view name) const {
    return findHeader(headers, name);
}

std::string decodePath(std::string_view target) {
    target = target.substr(0, target.find('?'));
    std::string out;
    out.reserve(target.size());
    for (std::size_t i = 0; i < target.size(); ++i) {
        int hi = 0, lo = 0;
        if (target[i] == '%' && i + 2 < target.size() && (hi = hexValue(target[i + 1])) >= 0 &&
            (lo = hexValue(target[i + 2])) >= 0) {
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += target[i];
        }
    }
    return out;
}

void GetRoutes::Get(const std::string &pattern, RouteHandler handler) {
    routes_.emplace_back(std::regex(pattern), std::move(handler));
}

bool GetRoutes::dispatch(const std::string &path, HttpResponse &res) const {
    for (const auto &[pattern, handler] : routes_) {
        RouteRequest req;
        req.path = path;
        if (std::regex_match(req.path, req.matches, pattern)) {
            handler(req, res);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------

struct HttpServer::Impl {
    Impl(HttpLimits l, ProxyRule p, HttpHandler h)
        : limits(std::move(l)), proxies(std::move(p)), handler(std::move(h)),
          pool(limits.workers, limits.waitingWorkers) {
        const int n = loopCount(limits.ioThreads);
        for (int i = 0; i < n; ++i) {
            // Each loop is run by one thread, which its concurrency hint tells it.
            loops.push_back(std::make_unique<asio::io_context>(1));
            keep.emplace_back(loops.back()->get_executor());
        }
        acceptor.emplace(*loops.front());
        acceptPause.emplace(*loops.front());
    }

    const HttpLimits limits;
    const ProxyRule proxies;
    const HttpHandler handler;
    QuickRule quick;

    std::mutex countMutex;
    std::map<std::string, int, std::less<>> perAddress;
    std::atomic<int> open{0};

    WorkerPool pool; // before the event loop, so that it outlives the connections' handlers
    std::vector<std::unique_ptr<asio::io_context>> loops;
    // A loop with no connection yet waits for one rather than returning from run().
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keep;
    std::size_t nextLoop = 0; // the loop that gets the next connection (accepted on the first)
    std::optional<tcp::acceptor> acceptor;
    std::optional<asio::steady_timer> acceptPause;
    std::atomic<bool> bound{false}, isRunning{false}, stopped{false};

    void accept();
    // Counts a new connection against its address; false when the address holds its share.
    bool admit(const std::string &key) {
        std::lock_guard lock(countMutex);
        int &n = perAddress[key];
        if (n >= limits.perAddress) {
            if (n == 0)
                perAddress.erase(key);
            return false;
        }
        ++n;
        return true;
    }
    void release(const std::string &key) {
        std::lock_guard lock(countMutex);
        auto it = perAddress.find(key);
        if (it != perAddress.end() && --it->second <= 0)
            perAddress.erase(it);
    }
};

namespace {

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(HttpServer::Impl &server, tcp::socket socket, std::string peer, std::string countedAs)
        : server_(server), stream_(std::move(socket)), idleTimer_(stream_.get_executor()), peer_(std::move(peer)),
          countedAs_(std::move(countedAs)), buffer_(server.limits.headBytes + 4096) {
        ++server_.open;
    }
    ~Connection() {
        if (!countedAs_.empty())
            server_.release(countedAs_);
        --server_.open;
    }

    // Begins on the connection's own loop, which was not the one that accepted it.
    void start() {
        asio::post(stream_.get_executor(), [self = shared_from_this()] { self->waitForRequest(); });
    }

private:
    const HttpLimits &limits() const { return server_.limits; }

    // An idle connection waits for its next request without a buffer of its own.
    void waitForRequest() {
        if (buffer_.size() > 0)
            return readHead();
        buffer_.shrink_to_fit();
        idleTimer_.expires_after(limits().idle);
        idleTimer_.async_wait([self = shared_from_this()](error_code ec) {
            if (!ec)
                self->stream_.socket().close(ec);
        });
        stream_.socket().async_wait(tcp::socket::wait_read, [self = shared_from_this()](error_code ec) {
            self->idleTimer_.cancel();
            if (ec || !self->stream_.socket().is_open())
                return;
            self->readHead();
        });
    }

    void readHead() {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(limits().headBytes));
        parser_->body_limit(std::numeric_limits<std::uint64_t>::max()); // counted below, where a long body is dropped
        stream_.expires_after(limits().head);
        http::async_read_header(stream_, buffer_, *parser_,
                                [self = shared_from_this()](error_code ec, std::size_t) { self->onHead(ec); });
    }

    void onHead(error_code ec) {
        if (ec == http::error::header_limit || ec == http::error::buffer_overflow)
            return refuse(431, "Request Header Fields Too Large");
        if (ec == http::error::end_of_stream || ec == beast::error::timeout || ec == asio::error::operation_aborted ||
            ec == asio::error::connection_reset || ec == asio::error::eof)
            return close();
        if (ec)
            return refuse(400, "Bad Request");
        auto &head = parser_->get();
        request_ = HttpRequest{};
        request_.method = std::string(head.method_string());
        request_.target = std::string(head.target());
        request_.path = decodePath(request_.target);
        request_.peer = peer_;
        std::string forwarded;
        for (const auto &field : head) {
            request_.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
            if (equalNoCase(request_.headers.back().first, "X-Forwarded-For"))
                forwarded += (forwarded.empty() ? "" : ",") + std::string(field.value());
        }
        request_.client = addressKey(server_.proxies.client(peer_, forwarded));
        keepAlive_ = head.keep_alive();
        version10_ = head.version() == 10;
        if (parser_->is_done())
            return dispatch();
        if (const auto length = parser_->content_length(); length && *length > limits().dropBytes) {
            // Not worth reading: answered at once, and the connection closes behind the answer.
            request_.bodyTooLarge = true;
            keepAlive_ = false;
            return dispatch();
        }
        if (equalNoCase(request_.header("Expect"), "100-continue")) {
            // A client that waits for leave to send the body (curl does, for a second) gets it
            // at once; the few bytes always fit the empty socket buffer.
            static const char go[] = "HTTP/1.1 100 Continue\r\n\r\n";
            if (::send(stream_.socket().native_handle(), go, sizeof go - 1, MSG_NOSIGNAL | MSG_DONTWAIT) < 0)
                return close();
        }
        stream_.expires_after(limits().body); // one deadline for the whole body
        chunk_.resize(BODY_CHUNK);
        readBody();
    }

    void readBody() {
        auto &body = parser_->get().body();
        body.data = chunk_.data();
        body.size = chunk_.size();
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](error_code ec, std::size_t) { self->onBody(ec); });
    }

    void onBody(error_code ec) {
        const std::size_t got = chunk_.size() - parser_->get().body().size;
        if (request_.bodyTooLarge || request_.body.size() + got > limits().bodyBytes) {
            request_.bodyTooLarge = true;
            request_.body.clear();
            request_.body.shrink_to_fit();
        } else {
            request_.body.append(chunk_.data(), got);
        }
        dropped_ += got;
        if (ec == http::error::need_buffer)
            ec = {};
        if (ec == http::error::partial_message || ec == http::error::end_of_stream || ec == asio::error::eof) {
            // The client closed its side before the body was complete: it may still read an
            // answer, and what came is never taken for the whole.
            request_.bodyCut = true;
            request_.body.clear();
            keepAlive_ = false;
            return dispatch();
        }
        if (ec)
            return close();
        if (!parser_->is_done()) {
            if (dropped_ > limits().dropBytes) {
                keepAlive_ = false;
                return dispatch();
            }
            return readBody();
        }
        dispatch();
    }

    // A handler that may block runs on a worker, which also sends the answer and waits for the
    // next request, so that a request costs the loop no second wake-up; a quick one runs here.
    void dispatch() {
        chunk_.clear();
        chunk_.shrink_to_fit();
        stream_.expires_never();
        if (server_.quick && server_.quick(request_))
            return respond();
        server_.pool.post([self = shared_from_this()] { self->respond(); });
    }

    void respond() {
        HttpResponse res;
        try {
            server_.handler(request_, res);
        } catch (...) {
            res = HttpResponse{};
            res.status = 500;
        }
        send(std::move(res));
    }

    void refuse(int status, const char *text) {
        keepAlive_ = false;
        HttpResponse res;
        res.status = status;
        res.set_content(std::string(text) + "\n", "text/plain; charset=utf-8");
        send(std::move(res));
    }

    // No operation of this connection is pending while this runs, on whichever thread.
    void send(HttpResponse res) {
        out_ = "HTTP/1.1 " + std::to_string(res.status) + " " +
               std::string(http::obsolete_reason(static_cast<http::status>(res.status))) + "\r\n";
        for (const auto &[k, v] : res.headers)
            out_ += k + ": " + v + "\r\n";
        out_ += "Content-Length: " + std::to_string(res.body.size()) + "\r\n";
        if (!keepAlive_)
            out_ += "Connection: close\r\n";
        else if (version10_)
            out_ += "Connection: keep-alive\r\n";
        out_ += "\r\n";
        if (request_.method != "HEAD")
            out_ += res.body;
        request_ = HttpRequest{};
        // An answer nearly always fits the socket's buffer at once.
        const ssize_t n =
            ::send(stream_.socket().native_handle(), out_.data(), out_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return asio::post(stream_.get_executor(), [self = shared_from_this()] { self->close(); });
        const std::size_t sent = n > 0 ? static_cast<std::size_t>(n) : 0;
        if (sent == out_.size())
            return answered();
        out_.erase(0, sent);
        asio::post(stream_.get_executor(), [self = shared_from_this()] {
            self->stream_.expires_after(self->limits().write);
            asio::async_write(self->stream_, asio::buffer(self->out_), [self](error_code ec, std::size_t) {
                if (ec)
                    return self->close();
                self->answered();
            });
        });
    }

    void answered() {
        out_.clear();
        out_.shrink_to_fit();
        if (!keepAlive_)
            return linger();
        parser_.reset();
        dropped_ = 0;
        waitForRequest();
    }

    // Closes its sending side and reads on a little while, so that what the client still
    // sends does not turn the close into a reset that loses the answer.
    void linger() {
        error_code ec;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
        if (ec)
            return close();
        stream_.expires_after(LINGER);
        chunk_.resize(4096);
        drain();
    }
    void drain() {
        stream_.async_read_some(asio::buffer(chunk_), [self = shared_from_this()](error_code ec, std::size_t n) {
            self->dropped_ += n;
            if (ec || self->dropped_ > LINGER_BYTES)
                return self->close();
            self->drain();
        });
    }

    void close() {
        error_code ec;
        idleTimer_.cancel();
        stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
        stream_.close();
    }

    HttpServer::Impl &server_;
    beast::tcp_stream stream_;
    asio::steady_timer idleTimer_;
    std::string peer_, countedAs_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::buffer_body>> parser_;
    std::vector<char> chunk_;
    std::size_t dropped_ = 0;
    HttpRequest request_;
    std::string out_;
    bool keepAlive_ = true, version10_ = false;
};

} // namespace

void HttpServer::Impl::accept() {
    // Each connection lives on one loop, whose single thread runs all its handlers: no strand
    // is needed, and the loops share the connections round-robin.
    auto &loop = *loops[nextLoop++ % loops.size()];
    acceptor->async_accept(loop, [this](error_code ec, tcp::socket socket) {
        if (stopped)
            return;
        if (ec) {
            // Out of descriptors, most likely: the backlog waits while some close.
            acceptPause->expires_after(std::chrono::milliseconds(50));
            acceptPause->async_wait([this](error_code e) {
                if (!e)
                    accept();
            });
            return;
        }
        error_code e;
        const tcp::endpoint remote = socket.remote_endpoint(e);
        if (!e) {
            std::string peer =
                remote.address().is_v6() && remote.address().to_v6().is_v4_mapped()
                    ? asio::ip::make_address_v4(asio::ip::v4_mapped, remote.address().to_v6()).to_string()
                    : remote.address().to_string();
            std::string key = proxies.trusted(peer) ? std::string() : addressKey(peer);
            if (key.empty() || admit(key)) {
                socket.set_option(tcp::no_delay(true), e);
                std::make_shared<Connection>(*this, std::move(socket), std::move(peer), std::move(key))->start();
            } else {
                // Over its share: closed at once, before a byte of it is read.
                socket.close(e);
            }
        }
        accept();
    });
}

HttpServer::HttpServer(HttpLimits limits, ProxyRule proxies, HttpHandler handler)
    : impl_(std::make_unique<Impl>(std::move(limits), std::move(proxies), std::move(handler))) {}

HttpServer::~HttpServer() {
    stop();
    impl_->pool.join();
}

int HttpServer::bind(const std::string &host, int port) {
    error_code ec;
    auto address = asio::ip::make_address(host == "localhost" ? "127.0.0.1" : host, ec);
    if (ec)
        return -1;
    tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    auto &a = *impl_->acceptor;
    a.open(endpoint.protocol(), ec);
    if (!ec)
        a.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec)
        a.bind(endpoint, ec);
    if (!ec)
        a.listen(systemBacklog(), ec);
    if (ec) {
        a.close(ec);
        return -1;
    }
    impl_->bound = true;
    return a.local_endpoint().port();
}

bool HttpServer::run() {
    if (!impl_->bound)
        return false;
    impl_->isRunning = true;
    if (!impl_->stopped) {
        impl_->accept();
        std::vector<std::thread> more;
        for (std::size_t i = 1; i < impl_->loops.size(); ++i)
            more.emplace_back([loop = impl_->loops[i].get()] { loop->run(); });
        impl_->loops.front()->run();
        for (auto &t : more)
            t.join();
    }
    impl_->isRunning = false;
    return true;
}

void HttpServer::stop() {
    if (impl_->stopped.exchange(true))
        return;
    asio::post(*impl_->loops.front(), [this] {
        error_code ec;
        impl_->acceptor->close(ec);
        impl_->acceptPause->cancel();
    });
    for (auto &loop : impl_->loops)
        loop->stop();
}

void HttpServer::answerOnLoop(QuickRule quick) {
    impl_->quick = std::move(quick);
}

bool HttpServer::running() const {
    return impl_->isRunning;
}

int HttpServer::connections() const {
    return impl_->open;
}

} // namespace zs
