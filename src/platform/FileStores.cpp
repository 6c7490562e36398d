#include "Stores.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
constexpr auto OWNER_ONLY = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool safeStoreName(const QString &store) {
    static const QRegularExpression ok(QStringLiteral("^[A-Za-z0-9_]+$"));
    return ok.match(store).hasMatch();
}
} // namespace

FileStores::FileStores(QString dir, SecretBackend *secrets, QStringList secretPrefixes)
    : dir_(std::move(dir)), secrets_(secrets), secretPrefixes_(std::move(secretPrefixes)) {}

QString FileStores::defaultDir() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/stores");
}

QString FileStores::fileOf(const QString &store) const {
    return dir_ + QLatin1Char('/') + store + QStringLiteral(".json");
}

bool FileStores::isSecret(const QString &store) const {
    if (!secrets_)
        return false;
    for (const QString &p : secretPrefixes_)
        if (store.startsWith(p))
            return secrets_->available();
    return false;
}

std::optional<QVariant> FileStores::read(const QString &store, const QString &name) {
    if (!safeStoreName(store))
        return std::nullopt;
    if (isSecret(store)) {
        if (auto v = secrets_->read(store + QLatin1Char('/') + name))
            return QVariant(*v);
        return std::nullopt;
    }
    QFile f(fileOf(store));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    if (!o.contains(name))
        return std::nullopt;
    return o.value(name).toVariant();
}

bool FileStores::write(const QString &store, const QString &name, const QVariant &value) {
    if (!safeStoreName(store))
        return false;
    if (isSecret(store))
        return secrets_->write(store + QLatin1Char('/') + name, value.toString());
    QDir().mkpath(dir_);
    QFile::setPermissions(dir_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QJsonObject o;
    {
        QFile old(fileOf(store));
        if (old.open(QIODevice::ReadOnly))
            o = QJsonDocument::fromJson(old.readAll()).object();
    }
    o.insert(name, QJsonValue::fromVariant(value));

    QSaveFile f(fileOf(store));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Restrict before any byte is written; QSaveFile renames this temporary file into place.
    f.setPermissions(OWNER_ONLY);
    f.write(QJsonDocument(o).toJson(QJsonDocument::Compact));
    if (!f.commit())
        return false;
    QFile::setPermissions(fileOf(store), OWNER_ONLY);
    return true;
}
