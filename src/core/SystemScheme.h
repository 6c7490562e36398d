#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Whether the system shows its windows in a dark colour scheme, as Qt reports it: the style
// hints' scheme where Qt knows one (Qt 6.5 on), else the application palette (a window
// darker than its text), followed as either changes. The window's ground and the side room
// take their colours from it; the stage keeps its own.
class SystemScheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged FINAL)
public:
    explicit SystemScheme(QObject *parent = nullptr);
    bool dark() const { return dark_; }
    // What the system says now.
    static bool darkNow();

signals:
    void darkChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();
    bool dark_ = false;
};
