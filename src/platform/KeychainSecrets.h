#pragma once
#include "Stores.h"

#include <QQueue>
#include <memory>

namespace QKeychain {
class Job;
}

// The operating system's credential store through QtKeychain. Its jobs are asynchronous.
// Whether a keychain answers, and each key, are read once at start (the store's first read,
// made before anything else of the client runs), waiting in a short local loop; writes are
// queued on jobs that live until they finish, so nothing waits for them. On Linux a device whose
// session bus has no keychain service, or that has no session bus, counts as one without a
// keychain, as QtKeychain does not say so itself there.
class KeychainSecrets final : public SecretBackend {
public:
    explicit KeychainSecrets(QString service);
    ~KeychainSecrets() override;
    Presence presence() override;
    SecretRead read(const QString &key) override;
    void write(const QString &key, const QString &value, std::function<void(bool)> done) override;

private:
    struct Write {
        QString key;
        QString value;
        std::function<void(bool)> done;
    };
    Presence probe();
    void startNextWrite();

    QString service_;
    int presence_ = -1; // -1 not probed yet, else a Presence
    QQueue<Write> writes_;
    bool writing_ = false;
    // Callbacks of jobs that finish after this object is gone find it expired.
    std::shared_ptr<KeychainSecrets *> self_;
};
