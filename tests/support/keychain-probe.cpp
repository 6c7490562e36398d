// The client's keychain in a process of its own, so that each run meets the session bus its
// environment names (a process connects to its session bus once). Prints what the probe decided
// (Present, Absent or Unknown); given a store folder it then reads the session key from the
// client's stores there ("key=..." or "key=none") and, given a value too, stores that as the key.
//
// usage: keychain-probe [STORE_DIR [NEW_KEY]]
#include "platform/KeychainSecrets.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    KeychainSecrets secrets(QStringLiteral("zavoni"));
    static const char *const NAMES[] = {"Present", "Absent", "Unknown"};
    std::printf("%s\n", NAMES[static_cast<int>(secrets.presence())]);
    if (args.isEmpty())
        return 0;
    const QString store = QStringLiteral("vellworks_zavoni_session_key_3");
    const QString name = QStringLiteral("sessionKey");
    FileStores stores(args[0], &secrets, {QStringLiteral("vellworks_zavoni_session_key_")});
    const auto key = stores.read(store, name);
    std::printf("key=%s\n", key ? qPrintable(key->toString()) : "none");
    if (args.size() > 1 && !stores.write(store, name, args[1]))
        return 1;
    return 0;
}
