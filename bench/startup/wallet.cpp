// A stand-in for the desktop's wallet on a private session bus, for the logged-in start-up
// benchmark: the client's keychain reads and writes its session key over D-Bus as on a desktop
// with a wallet, and no wallet program has to be installed. It keeps the secrets in memory.
//
// usage: startup-wallet FOLDER/KEY=VALUE...  (entries it holds from the start)
#include <QCoreApplication>
#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <cstdio>

class Wallet : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.KWallet")
public:
    QHash<QString, QString> entries; // "folder/key"

public slots:
    QString networkWallet() { return QStringLiteral("kdewallet"); }
    int open(const QString &, qlonglong, const QString &) { return 1; }
    // 0: no such entry, 1: a password.
    int entryType(int, const QString &folder, const QString &key, const QString &) {
        return entries.contains(folder + u'/' + key) ? 1 : 0;
    }
    QString readPassword(int, const QString &folder, const QString &key, const QString &) {
        return entries.value(folder + u'/' + key);
    }
    int writePassword(int, const QString &folder, const QString &key, const QString &value, const QString &) {
        entries.insert(folder + u'/' + key, value);
        return 0;
    }
    int removeEntry(int, const QString &folder, const QString &key, const QString &) {
        entries.remove(folder + u'/' + key);
        return 0;
    }
};

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    Wallet wallet;
    for (const QString &arg : app.arguments().mid(1)) {
        const qsizetype eq = arg.indexOf(u'=');
        if (eq > 0)
            wallet.entries.insert(arg.left(eq), arg.mid(eq + 1));
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/modules/kwalletd5"), &wallet, QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.kde.kwalletd5"))) {
        std::fprintf(stderr, "startup-wallet: no session bus to serve on\n");
        return 1;
    }
    std::fprintf(stderr, "startup-wallet: serving\n");
    return app.exec();
}

#include "wallet.moc"
