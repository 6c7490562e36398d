#include "Driver.h"
#include "app/QmlPlugins.h"
#include "platform/Platform.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QQuickWindow>
#include <cstdio>
#include <iostream>
#include <string>

// zavoni-driver [--data DIR]: one JSON command a line on stdin, one JSON answer a line on
// stdout, nothing else on stdout. The device's stores live in DIR (a fresh temporary
// folder by default).
int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // The client's own font configuration, so that screenshots show what the client draws.
    prepareFonts();
    QGuiApplication qapp(argc, argv);
    setDefaultFont();
    QString dataDir;
    const QStringList args = qapp.arguments();
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == u"--data")
            dataDir = args[i + 1];

    Driver driver(dataDir);
    std::string line;
    while (!driver.quitRequested() && std::getline(std::cin, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        QJsonParseError err;
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &err);
        QJsonObject answer;
        if (!doc.isObject())
            answer = {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("not a JSON object")}};
        else
            answer = driver.run(doc.object());
        std::fputs(QJsonDocument(answer).toJson(QJsonDocument::Compact).constData(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    return 0;
}
