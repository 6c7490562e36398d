#pragma once
#include <QObject>
#include <QRectF>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

// An embedded web view placed over a rectangle of the stage. The C++ side holds what the
// strip should show; the view (a WebEngineView in QML, or nothing where QtWebEngine is absent)
// draws it, reports finished loads and asks before every navigation.
class WebStrip : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
    Q_PROPERTY(bool attached READ attached NOTIFY changed FINAL)
    Q_PROPERTY(QRectF rect READ rect NOTIFY changed FINAL)
    Q_PROPERTY(QUrl url READ url NOTIFY changed FINAL)
    Q_PROPERTY(int loadSerial READ loadSerial NOTIFY changed FINAL)
public:
    // How a navigation of the strip's page came about, as the view reports it.
    enum Navigation {
        LinkClicked,
        FormSubmitted,
        Typed, // the strip's own load
        Reload,
        BackForward,
        Redirect,
        Other, // a meta refresh or a script's change of location
        NewWindowByUser,
        NewWindowByScript,
    };
    Q_ENUM(Navigation)
    // Whether the user asked for the navigation: only those may leave for the system browser.
    static bool userAsked(Navigation kind);

    using NavigationRule = std::function<bool(const QUrl &)>;
    explicit WebStrip(const QString &name, QObject *parent = nullptr);

    void attach(const QRectF &rect);
    void detach();
    // Loads (or reloads) a page: the serial changes even when the address is the same.
    void load(const QUrl &url);

    bool attached() const { return attached_; }
    QRectF rect() const { return rect_; }
    QUrl url() const { return url_; }
    int loadSerial() const { return loadSerial_; }
    bool loadedOnce() const { return loadedOnce_; }

    void setNavigationRule(NavigationRule rule) { rule_ = std::move(rule); }

    // Called by the view.
    Q_INVOKABLE void loadFinished();
    // Returns whether the navigation may go on inside the strip. A navigation that the user did
    // not ask for never reaches the rule (which may open the browser): a page that refreshes or
    // redirects itself stays in its strip, and a window a script opens is dropped.
    Q_INVOKABLE bool navigationRequested(const QUrl &url, Navigation kind = LinkClicked);

signals:
    void changed();

private:
    bool attached_ = false;
    QRectF rect_;
    QUrl url_;
    int loadSerial_ = 0;
    bool loadedOnce_ = false;
    NavigationRule rule_;
};
