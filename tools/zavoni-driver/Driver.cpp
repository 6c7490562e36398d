#include "Driver.h"

#include "core/Btn.h"
#include "core/ClipPath.h"
#include "core/Screen.h"
#include "core/ZavoniUtil.h"
#include "platform/QtHttpLoader.h"
#include "shell/Zavoni.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QPalette>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QThread>

namespace {
QJsonObject ok(QJsonObject o = {}) {
    o.insert(QStringLiteral("ok"), true);
    return o;
}
QJsonObject fail(const QString &why) {
    return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), why}};
}

// Secrets never leave through a dump: text fields for passwords are masked.
QString maskIfSecret(const QString &field, const QString &value) {
    return field.startsWith(QLatin1String("password"), Qt::CaseInsensitive) ? QString(value.size(), u'*') : value;
}
} // namespace

Driver::Driver(const QString &dataDir) {
    if (dataDir.isEmpty()) {
        tmp_ = std::make_unique<QTemporaryDir>();
        dataDir_ = tmp_->path();
    } else {
        dataDir_ = dataDir;
    }
    http_ = std::make_unique<QtHttpLoader>();
    stores_ = std::make_unique<FileStores>(dataDir_ + QStringLiteral("/stores"));
    random_ = std::make_unique<QtRandom>();
    browser_ = std::make_unique<Browser>([this](const QUrl &u) { opened_.append(u); });
    platform_.http = http_.get();
    platform_.stores = stores_.get();
    platform_.clock = &clock_;
    platform_.timers = &time_;
    platform_.frames = &time_.ticker();
    platform_.random = random_.get();
    platform_.browser = browser_.get();
    platform_.offerwall = &offerwall_;
    platform_.clipboard = &clipboard_;
    platform_.quit = [this] { ++quitCalls_; };
    platform_.address = QStringLiteral("http://127.0.0.1:8573/");
}

Driver::~Driver() {
    view_.reset();
    app_.reset();
}

void Driver::start() {
    if (!app_)
        app_ = std::make_unique<Zavoni>(platform_);
}

QJsonObject Driver::run(const QJsonObject &cmd) {
    const QString c = cmd.value(QStringLiteral("cmd")).toString();
    // These set up the device and may come before start.
    if (c == u"address") {
        const QString url = cmd.value(QStringLiteral("url")).toString();
        if (!url.endsWith(u'/') || !(url.startsWith(u"http://") || url.startsWith(u"https://")))
            return fail(QStringLiteral("address must be an http(s) URL ending with /"));
        platform_.address = url;
        if (app_)
            app_->platform().address = url;
        return ok();
    }
    if (c == u"store")
        return store(cmd);
    if (c == u"minute") {
        clock_.m = cmd.value(QStringLiteral("m")).toInt() % 60;
        return ok();
    }
    if (c == u"quit") {
        quit_ = true;
        return ok();
    }
    if (c == u"clipboard") {
        if (cmd.contains(QStringLiteral("set")))
            clipboard_.setText(cmd.value(QStringLiteral("set")).toString());
        return ok({{QStringLiteral("text"), clipboard_.text()}});
    }
    if (c == u"start") {
        if (app_)
            return fail(QStringLiteral("already started"));
        start();
        return ok();
    }
    start();

    if (c == u"press") {
        Clip *target = resolve(cmd.value(QStringLiteral("path")).toString());
        auto *btn = qobject_cast<Btn *>(target);
        if (!btn)
            return fail(target ? QStringLiteral("not a control") : QStringLiteral("no such clip"));
        const bool acted = btn->press();
        QCoreApplication::processEvents();
        return ok({{QStringLiteral("acted"), acted}});
    }
    if (c == u"tap") {
        Clip *target = resolve(cmd.value(QStringLiteral("path")).toString());
        if (!target)
            return fail(QStringLiteral("no such clip"));
        const bool acted =
            target->tap(cmd.value(QStringLiteral("x")).toDouble(), cmd.value(QStringLiteral("y")).toDouble());
        return ok({{QStringLiteral("acted"), acted}});
    }
    if (c == u"type") {
        Clip *target = resolve(cmd.value(QStringLiteral("path")).toString());
        if (!target)
            return fail(QStringLiteral("no such clip"));
        target->typed(cmd.value(QStringLiteral("field")).toString(), cmd.value(QStringLiteral("text")).toString());
        return ok();
    }
    if (c == u"advance") {
        time_.advance(cmd.value(QStringLiteral("ms")).toInteger());
        return ok({{QStringLiteral("now"), double(time_.now())}});
    }
    if (c == u"frames") {
        time_.frames(cmd.value(QStringLiteral("n")).toInt());
        return ok({{QStringLiteral("now"), double(time_.now())}});
    }
    if (c == u"key")
        return key(cmd);
    if (c == u"idle")
        return idle(cmd.value(QStringLiteral("ms")).toInt(5000));
    if (c == u"dump") {
        const QString path = cmd.value(QStringLiteral("path")).toString();
        const Clip *target = path.isEmpty() ? app_.get() : resolve(path);
        if (!target)
            return fail(QStringLiteral("no such clip"));
        return ok({{QStringLiteral("tree"), dump(target)}});
    }
    if (c == u"screenshot")
        return screenshot(cmd.value(QStringLiteral("file")).toString());
    if (c == u"window")
        return window(cmd);
    if (c == u"opened") {
        QJsonArray urls;
        for (const QUrl &u : opened_)
            urls.append(u.toString());
        return ok({{QStringLiteral("urls"), urls}, {QStringLiteral("quit"), quitCalls_}});
    }
    return fail(QStringLiteral("unknown command: ") + c);
}

Clip *Driver::resolve(const QString &path) const {
    return clipAtPath(app_.get(), path);
}

QJsonObject Driver::dump(const Clip *c) const {
    QJsonObject texts;
    const QVariantMap t = c->texts();
    for (auto it = t.begin(); it != t.end(); ++it)
        texts.insert(it.key(), maskIfSecret(it.key(), it.value().toString()));
    QJsonArray children;
    for (const Clip *child : c->clips())
        children.append(dump(child));
    return {
        {QStringLiteral("name"), c->objectName()},
        {QStringLiteral("class"), c->systemClass()},
        {QStringLiteral("state"), c->state()},
        {QStringLiteral("shown"), c->onStage()},
        {QStringLiteral("x"), c->x()},
        {QStringLiteral("y"), c->y()},
        {QStringLiteral("texts"), texts},
        {QStringLiteral("fields"), QJsonObject::fromVariantMap(c->fields())},
        {QStringLiteral("children"), children},
    };
}

QJsonObject Driver::store(const QJsonObject &cmd) {
    Stores &so = *stores_;
    const QJsonObject set = cmd.value(QStringLiteral("set")).toObject();
    for (auto it = set.begin(); it != set.end(); ++it) {
        const QString name = it.key();
        const QString value = it.value().isDouble() ? QString::number(it.value().toInt()) : it.value().toString();
        if (!ZavoniUtil::setNamedValueFromSo(so, name, value))
            return fail(QStringLiteral("unknown store value: ") + name);
    }
    QJsonObject values;
    for (const QJsonValue &v : cmd.value(QStringLiteral("get")).toArray()) {
        const QString name = v.toString();
        const QVariant value = ZavoniUtil::getNamedValueFromSo(so, name);
        if (!value.isValid())
            return fail(QStringLiteral("unknown store value: ") + name);
        // The speed answers as a number, the others as texts.
        values.insert(name, QJsonValue::fromVariant(value));
    }
    return ok({{QStringLiteral("values"), values}});
}

QJsonObject Driver::key(const QJsonObject &cmd) {
    static const QHash<QString, int> keys = {
        {QStringLiteral("Left"), Qt::Key_Left},     {QStringLiteral("Right"), Qt::Key_Right},
        {QStringLiteral("Escape"), Qt::Key_Escape}, {QStringLiteral("Return"), Qt::Key_Return},
        {QStringLiteral("Enter"), Qt::Key_Enter},
    };
    const QString name = cmd.value(QStringLiteral("key")).toString();
    if (!keys.contains(name))
        return fail(QStringLiteral("unknown key: ") + name);
    const QString path = cmd.value(QStringLiteral("path")).toString();
    bool acted = false;
    if (path.isEmpty()) {
        // As the stage hands on a key that no focused item took.
        acted = app_->keyPress(keys.value(name));
    } else {
        // As a key in a field of that screen (or of the screen the clip stands on).
        QObject *at = resolve(path);
        if (!at)
            return fail(QStringLiteral("no such clip"));
        while (at && !qobject_cast<Screen *>(at))
            at = at->parent();
        if (!at)
            return fail(QStringLiteral("not on a screen"));
        acted = static_cast<Screen *>(at)->keyPress(keys.value(name));
    }
    QCoreApplication::processEvents();
    return ok({{QStringLiteral("acted"), acted}});
}

QJsonObject Driver::idle(int ms) {
    QElapsedTimer t;
    t.start();
    while (http_->outstanding() > 0 && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (http_->outstanding() > 0)
            QThread::msleep(1);
    }
    QCoreApplication::processEvents();
    const int left = http_->outstanding();
    return ok({{QStringLiteral("outstanding"), left}, {QStringLiteral("waitedMs"), double(t.elapsed())}});
}

QJsonObject Driver::window(const QJsonObject &cmd) {
    const int w = cmd.value(QStringLiteral("width")).toInt(windowWidth_);
    const int h = cmd.value(QStringLiteral("height")).toInt(windowHeight_);
    if (w < 100 || h < 100 || w > 8000 || h > 8000)
        return fail(QStringLiteral("no such window size"));
    const QString scheme = cmd.value(QStringLiteral("scheme")).toString();
    if (scheme == u"dark") {
        // The palette a system in its dark scheme hands the application.
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
        dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
        QGuiApplication::setPalette(dark);
    } else if (scheme == u"light") {
        QGuiApplication::setPalette(QPalette(QColor(0xef, 0xef, 0xef)));
    } else if (!scheme.isEmpty()) {
        return fail(QStringLiteral("no such scheme"));
    }
    windowWidth_ = w;
    windowHeight_ = h;
    framed_ = true;
    // The next screenshot draws the new window.
    view_.reset();
    return ok({{QStringLiteral("width"), w}, {QStringLiteral("height"), h}});
}

QJsonObject Driver::screenshot(const QString &file) {
    if (file.isEmpty())
        return fail(QStringLiteral("no file"));
    if (!view_) {
        view_ = std::make_unique<QQuickView>();
        view_->engine()->addImportPath(QStringLiteral("qrc:/"));
        view_->setInitialProperties({{QStringLiteral("app"), QVariant::fromValue<QObject *>(app_.get())}});
        view_->setResizeMode(QQuickView::SizeRootObjectToView);
        view_->resize(windowWidth_, windowHeight_);
        view_->setSource(QUrl(framed_ ? QStringLiteral("qrc:/Zavoni/Shell/StageFrame.qml")
                                      : QStringLiteral("qrc:/Zavoni/Shell/Stage.qml")));
        if (view_->status() != QQuickView::Ready) {
            QString why;
            for (const QQmlError &e : view_->errors())
                why += e.toString() + u'\n';
            view_.reset();
            return fail(QStringLiteral("views did not load: ") + why);
        }
        view_->show();
    }
    QCoreApplication::processEvents();
    const QImage image = view_->grabWindow();
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (image.isNull() || !image.save(file))
        return fail(QStringLiteral("could not save ") + file);
    return ok({{QStringLiteral("file"), QFileInfo(file).absoluteFilePath()}});
}
