#pragma once
#include <QDeadlineTimer>
#include <QProcess>

#include <functional>

// Runs this thread's events until `ready` holds, the process ends or the deadline passes,
// so that a server living in this process keeps answering meanwhile. Returns `ready()`.
bool waitForProcess(QProcess &process, const std::function<bool()> &ready, QDeadlineTimer deadline);

// "ended with exit code 3", "crashed", "did not start: ..." for messages.
QString processEnd(const QProcess &process);
