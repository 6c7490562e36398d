#pragma once
#include "Stores.h"

// The operating system's credential store through QtKeychain. Its jobs are asynchronous,
// while a store read must answer at once, so each job is waited for in a short local loop
// that takes no user input. Whether a keychain answers is probed once, on first use.
class KeychainSecrets final : public SecretBackend {
public:
    explicit KeychainSecrets(QString service);
    bool available() override;
    std::optional<QString> read(const QString &key) override;
    bool write(const QString &key, const QString &value) override;

private:
    QString service_;
    int availability_ = -1; // -1 not probed yet, 0 no, 1 yes
};
