#pragma once
#include <QString>
#include <QVariant>
#include <optional>

// The device's named key-value stores. Every read goes to the device and every write is
// flushed before it returns, so nothing is cached in memory.
class Stores {
public:
    virtual ~Stores() = default;
    virtual std::optional<QVariant> read(const QString &store, const QString &name) = 0;
    virtual bool write(const QString &store, const QString &name, const QVariant &value) = 0;
};

// Where a secret value (the session key) can live instead of a plain store file.
class SecretBackend {
public:
    virtual ~SecretBackend() = default;
    virtual bool available() = 0;
    virtual std::optional<QString> read(const QString &key) = 0;
    virtual bool write(const QString &key, const QString &value) = 0;
};

// One small JSON file per store in a private folder, written atomically, owner-only.
// Stores whose name starts with a secret prefix go to the secret backend when it answers.
class FileStores final : public Stores {
public:
    explicit FileStores(QString dir, SecretBackend *secrets = nullptr, QStringList secretPrefixes = {});
    std::optional<QVariant> read(const QString &store, const QString &name) override;
    bool write(const QString &store, const QString &name, const QVariant &value) override;
    QString fileOf(const QString &store) const;
    // The folder the app keeps its stores in on this device.
    static QString defaultDir();

private:
    bool isSecret(const QString &store) const;
    QString dir_;
    SecretBackend *secrets_;
    QStringList secretPrefixes_;
};
