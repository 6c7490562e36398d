#include "ChildProcess.h"

#include <QEventLoop>
#include <QTimer>

bool waitForProcess(QProcess &process, const std::function<bool()> &ready, QDeadlineTimer deadline) {
    while (!ready()) {
        if (process.state() == QProcess::NotRunning || deadline.hasExpired())
            return ready();
        QEventLoop loop;
        QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
        QObject::connect(&process, &QProcess::readyReadStandardError, &loop, &QEventLoop::quit);
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        QTimer::singleShot(std::max<qint64>(deadline.remainingTime(), 0), &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

QString processEnd(const QProcess &process) {
    if (process.error() == QProcess::FailedToStart)
        return QStringLiteral("did not start: ") + process.errorString();
    if (process.state() != QProcess::NotRunning)
        return QStringLiteral("is still running");
    if (process.exitStatus() == QProcess::CrashExit)
        return QStringLiteral("crashed");
    return QStringLiteral("ended with exit code %1").arg(process.exitCode());
}
