#include "Stores.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace {
constexpr auto OWNER_ONLY = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// Where an older secret goes when a newer copy from the plain file replaces it.
constexpr auto PREVIOUS_SUFFIX = "_previous";

// Checked at every store access, so a plain loop rather than a regular expression (whose
// engine would otherwise be loaded at start for this alone).
bool safeStoreName(const QString &store) {
    return !store.isEmpty() && std::all_of(store.begin(), store.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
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

bool FileStores::isSecret(const QString &store) {
    if (!secrets_)
        return false;
    for (const QString &p : secretPrefixes_)
        if (store.startsWith(p))
            return secrets_->presence() != SecretBackend::Presence::Absent;
    return false;
}

const SecretRead &FileStores::secret(const QString &store, const QString &name) {
    const QString key = store + QLatin1Char('/') + name;
    if (auto it = secretCache_.constFind(key); it != secretCache_.constEnd())
        return *it;
    SecretRead r;
    if (secrets_->presence() == SecretBackend::Presence::Unknown)
        r.status = SecretRead::Failed;
    else
        r = secrets_->read(key);
    if (r.status == SecretRead::Failed) {
        secretsUnknown_ = true;
    } else if (const auto copy = readFile(store, name)) {
        // A run without the backend wrote this copy, after anything the backend holds: it is
        // the key in use. The backend's older value is kept in the file, never dropped.
        const QString newer = copy->toString();
        const QString older = r.status == SecretRead::Found ? r.value : QString();
        r = {SecretRead::Found, newer};
        // The file copy goes only once the backend has kept the value.
        secrets_->write(key, newer, [this, store, name, newer, older](bool kept) {
            if (!kept)
                return;
            if (!older.isEmpty() && older != newer)
                writeFile(store, name + QLatin1String(PREVIOUS_SUFFIX), QVariant(older));
            writeFile(store, name, std::nullopt);
        });
    }
    return *secretCache_.insert(key, r);
}

std::optional<QVariant> FileStores::read(const QString &store, const QString &name) {
    if (!safeStoreName(store))
        return std::nullopt;
    if (isSecret(store)) {
        const SecretRead &r = secret(store, name);
        if (r.status == SecretRead::Found || (r.status == SecretRead::Failed && !r.value.isEmpty()))
            return QVariant(r.value);
        return std::nullopt;
    }
    return readFile(store, name);
}

bool FileStores::write(const QString &store, const QString &name, const QVariant &value) {
    if (!safeStoreName(store))
        return false;
    if (isSecret(store)) {
        const QString key = store + QLatin1Char('/') + name;
        // A key that could not be read may be a guest account's only key: writing over it
        // would lose that account for good, so a new key lives in memory for this run only.
        if (secret(store, name).status == SecretRead::Failed) {
            secretCache_[key].value = value.toString();
            return true;
        }
        secretCache_[key] = {SecretRead::Found, value.toString()};
        secrets_->write(key, value.toString(), {});
        return true;
    }
    return writeFile(store, name, value);
}

std::optional<QVariant> FileStores::readFile(const QString &store, const QString &name) const {
    QFile f(fileOf(store));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    if (!o.contains(name))
        return std::nullopt;
    return o.value(name).toVariant();
}

bool FileStores::writeFile(const QString &store, const QString &name, const std::optional<QVariant> &value) {
    QDir().mkpath(dir_);
    QFile::setPermissions(dir_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QJsonObject o;
    {
        QFile old(fileOf(store));
        if (old.open(QIODevice::ReadOnly))
            o = QJsonDocument::fromJson(old.readAll()).object();
    }
    if (value)
        o.insert(name, QJsonValue::fromVariant(*value));
    else
        o.remove(name);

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
