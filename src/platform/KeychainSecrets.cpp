#include "KeychainSecrets.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {
constexpr int JOB_WAIT_MS = 3000;

// Runs a job to its end; false when it did not finish in time.
bool runJob(QKeychain::Job &job) {
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, [&finished] { finished = true; });
    job.setAutoDelete(false);
    job.start();
    guard.start(JOB_WAIT_MS);
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished;
}
} // namespace

KeychainSecrets::KeychainSecrets(QString service) : service_(std::move(service)) {}

bool KeychainSecrets::available() {
    if (availability_ < 0) {
        QKeychain::ReadPasswordJob probe(service_);
        probe.setKey(QStringLiteral("probe"));
        const bool done = runJob(probe);
        availability_ = done && (probe.error() == QKeychain::NoError || probe.error() == QKeychain::EntryNotFound);
    }
    return availability_ == 1;
}

std::optional<QString> KeychainSecrets::read(const QString &key) {
    QKeychain::ReadPasswordJob job(service_);
    job.setKey(key);
    if (!runJob(job) || job.error() != QKeychain::NoError)
        return std::nullopt;
    return job.textData();
}

bool KeychainSecrets::write(const QString &key, const QString &value) {
    QKeychain::WritePasswordJob job(service_);
    job.setKey(key);
    job.setTextData(value);
    return runJob(job) && job.error() == QKeychain::NoError;
}
