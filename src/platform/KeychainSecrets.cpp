#include "KeychainSecrets.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

#ifdef ZAVONI_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
constexpr int JOB_WAIT_MS = 3000;

// Starts a job and waits for it; false when it did not finish in time. The job deletes itself
// when it finishes, so one that is still running when the wait ends is left to do so.
bool runJob(QKeychain::Job *job, QKeychain::Error &error, QString *text = nullptr) {
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job *j) {
        finished = true;
        error = j->error();
        if (text)
            if (auto *r = qobject_cast<QKeychain::ReadPasswordJob *>(j))
                *text = r->textData();
        loop.quit();
    });
    QTimer::singleShot(JOB_WAIT_MS, &loop, &QEventLoop::quit);
    job->setAutoDelete(true);
    job->start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished;
}

#ifdef ZAVONI_HAVE_QTDBUS
// libdbus finds the session bus by its address or else by the user bus socket in the runtime
// folder; with neither it autolaunches a bus through the X display, which outlives the client.
bool sessionBusKnown() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    struct stat st {};
    return !runtime.isEmpty() && ::stat(QFile::encodeName(runtime + QStringLiteral("/bus")).constData(), &st) == 0 &&
           S_ISSOCK(st.st_mode) && st.st_uid == ::getuid();
}

// The names QtKeychain reaches a keychain by: the secret service (libsecret's; GNOME Keyring and
// newer KWallets provide it) and the KWallet daemon of KDE 4, Plasma 5 and Plasma 6.
constexpr const char *KEYCHAIN_SERVICES[] = {"org.freedesktop.secrets", "org.kde.kwalletd", "org.kde.kwalletd5",
                                             "org.kde.kwalletd6"};

// False only when the session bus plainly has no keychain service: no bus, or none of the names
// owned or startable on it. A bus that does not answer these questions leaves it open.
bool busMayHoldKeychain() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QStringList names;
    for (const char *method : {"ListNames", "ListActivatableNames"}) {
        const QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QString::fromLatin1(method));
        const QDBusMessage reply = bus.call(call, QDBus::Block, JOB_WAIT_MS);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return true;
        names += reply.arguments().constFirst().toStringList();
    }
    for (const char *service : KEYCHAIN_SERVICES)
        if (names.contains(QString::fromLatin1(service)))
            return true;
    return false;
}
#endif
} // namespace

KeychainSecrets::KeychainSecrets(QString service)
    : service_(std::move(service)), self_(std::make_shared<KeychainSecrets *>(this)) {}

KeychainSecrets::~KeychainSecrets() = default;

SecretBackend::Presence KeychainSecrets::presence() {
    if (presence_ < 0)
        presence_ = static_cast<int>(probe());
    return static_cast<Presence>(presence_);
}

SecretBackend::Presence KeychainSecrets::probe() {
#ifdef ZAVONI_HAVE_QTDBUS
    // Without a bus to find, any job would connect by autolaunching one.
    if (!sessionBusKnown())
        return Presence::Absent;
#endif
    auto *job = new QKeychain::ReadPasswordJob(service_);
    job->setKey(QStringLiteral("probe"));
    QKeychain::Error error = QKeychain::NoError;
    if (!runJob(job, error))
        return Presence::Unknown;
    if (error == QKeychain::NoError || error == QKeychain::EntryNotFound)
        return Presence::Present;
    if (error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented)
        return Presence::Absent;
#ifdef ZAVONI_HAVE_QTDBUS
    // With no keychain service on the bus at all, QtKeychain says only that something failed.
    if (error == QKeychain::OtherError && !busMayHoldKeychain())
        return Presence::Absent;
#endif
    return Presence::Unknown;
}

SecretRead KeychainSecrets::read(const QString &key) {
    auto *job = new QKeychain::ReadPasswordJob(service_);
    job->setKey(key);
    QKeychain::Error error = QKeychain::NoError;
    QString text;
    if (!runJob(job, error, &text))
        return {SecretRead::Failed, {}};
    if (error == QKeychain::NoError)
        return {SecretRead::Found, text};
    if (error == QKeychain::EntryNotFound)
        return {SecretRead::NotFound, {}};
    return {SecretRead::Failed, {}};
}

void KeychainSecrets::write(const QString &key, const QString &value, std::function<void(bool)> done) {
    // A newer value of the same key makes a queued older one pointless.
    for (Write &w : writes_)
        if (w.key == key) {
            w.value = value;
            if (done && w.done)
                w.done = [first = std::move(w.done), then = std::move(done)](bool kept) {
                    first(kept);
                    then(kept);
                };
            else if (done)
                w.done = std::move(done);
            return;
        }
    writes_.enqueue({key, value, std::move(done)});
    startNextWrite();
}

void KeychainSecrets::startNextWrite() {
    if (writing_ || writes_.isEmpty())
        return;
    writing_ = true;
    Write w = writes_.dequeue();
    auto *job = new QKeychain::WritePasswordJob(service_);
    job->setKey(w.key);
    job->setTextData(w.value);
    job->setAutoDelete(true);
    const std::weak_ptr<KeychainSecrets *> alive = self_;
    QObject::connect(job, &QKeychain::Job::finished, [alive, done = std::move(w.done)](QKeychain::Job *j) {
        const auto self = alive.lock();
        if (!self)
            return;
        if (done)
            done(j->error() == QKeychain::NoError);
        (*self)->writing_ = false;
        (*self)->startNextWrite();
    });
    job->start();
}
