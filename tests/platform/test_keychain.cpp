// What the keychain's probe decides on a session bus of the test's own. A device with no keychain
// service at all keeps the session key in its plain store across restarts; one whose keychain is
// there but did not answer is never taken for a device without one.
#include "ChildProcess.h"

#include <QDBusConnection>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {
constexpr int WAIT_MS = 10000;

// A dbus-daemon whose configuration names no folder of the machine's, so only the services a
// case puts on it are there, whatever the machine has installed.
class PrivateBus {
public:
    ~PrivateBus() {
        for (QProcess *p : {&wallet_, &daemon_})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(WAIT_MS);
            }
    }

    // `startable`: names the bus can start (each with a program that fails at once).
    bool start(const QStringList &startable) {
        const QString services = dir_.filePath(QStringLiteral("services"));
        QDir().mkpath(services);
        for (const QString &name : startable) {
            QFile f(services + u'/' + name + QStringLiteral(".service"));
            if (!f.open(QIODevice::WriteOnly))
                return false;
            f.write(QStringLiteral("[D-BUS Service]\nName=%1\nExec=/bin/false\n").arg(name).toUtf8());
        }
        const QString config = dir_.filePath(QStringLiteral("bus.conf"));
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(QStringLiteral("<busconfig><type>session</type><listen>unix:path=%1</listen>"
                               "<servicedir>%2</servicedir><policy context=\"default\">"
                               "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                               "<allow own=\"*\"/></policy></busconfig>\n")
                    .arg(socket(), services)
                    .toUtf8());
        f.close();
        daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        daemon_.start(QStringLiteral(ZAVONI_DBUS_DAEMON),
                      {QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                       QStringLiteral("--config-file=") + config});
        if (!waitForProcess(
                daemon_, [this] { return daemon_.canReadLine(); }, QDeadlineTimer(WAIT_MS)))
            return false;
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        return !address_.isEmpty();
    }

    // The benchmark's stand-in for a Plasma 5 wallet, serving on this bus.
    bool startWallet() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
        wallet_.setProcessEnvironment(env);
        wallet_.start(QStringLiteral(ZAVONI_KEYCHAIN_WALLET), {});
        return waitForProcess(
            wallet_, [this] { return wallet_.readAllStandardError().contains("serving"); }, QDeadlineTimer(WAIT_MS));
    }

    const QString &address() const { return address_; }
    // Where a desktop's user bus lies: the socket in the runtime folder.
    QString runtimeDir() const { return dir_.path(); }

private:
    QString socket() const { return dir_.filePath(QStringLiteral("bus")); }

    QTemporaryDir dir_;
    QProcess daemon_;
    QProcess wallet_;
    QString address_;
};

enum class Reach { NoBus, Address, RuntimeSocket };

// Runs the client's keychain in a process of its own, with no desktop but the one given and the
// bus reached as `reach` says; returns what it printed, one line each.
QStringList runProbe(const PrivateBus &bus, Reach reach, bool kde, const QStringList &args = {}) {
    QTemporaryDir runtime; // an empty runtime folder: no user bus there
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP",
                             "DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID", "KDE_FULL_SESSION", "KDE_SESSION_VERSION"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), reach == Reach::RuntimeSocket ? bus.runtimeDir() : runtime.path());
    if (reach == Reach::Address)
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    if (kde) {
        env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
        env.insert(QStringLiteral("KDE_SESSION_VERSION"), QStringLiteral("5"));
    }
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(QStringLiteral(ZAVONI_KEYCHAIN_PROBE), args);
    if (!waitForProcess(
            probe, [] { return false; }, QDeadlineTimer(WAIT_MS)) &&
        probe.state() != QProcess::NotRunning) {
        probe.kill();
        probe.waitForFinished(WAIT_MS);
        return {QStringLiteral("probe ") + processEnd(probe)};
    }
    if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return {QStringLiteral("probe ") + processEnd(probe)};
    return QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}
} // namespace

Q_DECLARE_METATYPE(Reach)

class TestKeychain : public QObject {
    Q_OBJECT
private slots:
    void presence_data();
    void presence();
    void keyOutlivesRestartWithoutKeychainService();
};

void TestKeychain::presence_data() {
    QTest::addColumn<Reach>("reach");
    QTest::addColumn<QStringList>("startable");
    QTest::addColumn<QString>("owned"); // a name the test itself holds on the bus
    QTest::addColumn<bool>("wallet");
    QTest::addColumn<bool>("kde");
    QTest::addColumn<QString>("expected");

    const QStringList none;
    const QString secrets = QStringLiteral("org.freedesktop.secrets");
    QTest::newRow("no session bus") << Reach::NoBus << none << QString() << false << false << "Absent";
    QTest::newRow("bus without keychain service") << Reach::Address << none << QString() << false << false << "Absent";
    QTest::newRow("other services only") << Reach::Address << QStringList{QStringLiteral("org.example.Notes")}
                                         << QStringLiteral("org.example.Clock") << false << false << "Absent";
    QTest::newRow("secret service startable, failing")
        << Reach::Address << QStringList{secrets} << QString() << false << false << "Unknown";
    QTest::newRow("secret service owned, not answering")
        << Reach::Address << none << secrets << false << false << "Unknown";
    QTest::newRow("wallet startable, failing on its desktop")
        << Reach::Address << QStringList{QStringLiteral("org.kde.kwalletd5")} << QString() << false << true
        << "Unknown";
    QTest::newRow("wallet on its desktop") << Reach::Address << none << QString() << true << true << "Present";
    // No address, but the user bus socket libdbus looks for next: a bus, not an absent one.
    QTest::newRow("wallet by the runtime socket")
        << Reach::RuntimeSocket << none << QString() << true << true << "Present";
}

void TestKeychain::presence() {
    QFETCH(Reach, reach);
    QFETCH(QStringList, startable);
    QFETCH(QString, owned);
    QFETCH(bool, wallet);
    QFETCH(bool, kde);
    QFETCH(QString, expected);

    PrivateBus bus;
    QVERIFY(bus.start(startable));
    if (wallet)
        QVERIFY(bus.startWallet());
    const QString holder = QStringLiteral("holder");
    if (!owned.isEmpty()) {
        QDBusConnection c = QDBusConnection::connectToBus(bus.address(), holder);
        QVERIFY(c.isConnected());
        QVERIFY(c.registerService(owned));
    }
    const QStringList out = runProbe(bus, reach, kde);
    QDBusConnection::disconnectFromBus(holder);
    QCOMPARE(out, QStringList{expected});
}

// The fault this guards: with the keychain taken as there but silent, the key written at login
// went only to it, and the next start could not read it and asked for the login again.
void TestKeychain::keyOutlivesRestartWithoutKeychainService() {
    PrivateBus bus;
    QVERIFY(bus.start({}));
    QTemporaryDir stores;
    QCOMPARE(runProbe(bus, Reach::Address, false, {stores.path(), QStringLiteral("k-123")}),
             QStringList({QStringLiteral("Absent"), QStringLiteral("key=none")}));
    QCOMPARE(runProbe(bus, Reach::Address, false, {stores.path()}),
             QStringList({QStringLiteral("Absent"), QStringLiteral("key=k-123")}));
}

QTEST_GUILESS_MAIN(TestKeychain)
#include "test_keychain.moc"
