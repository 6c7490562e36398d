#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

class Btn;

// The page a paged list shows and its number of pages, with the list's two paging controls:
// back steps to the page before and is off on the first page, next steps on and is off on
// the last. A list screen makes one and opens itself on the page it steps to.
class Paging : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a list screen")
    Q_PROPERTY(int page READ page NOTIFY changed FINAL)
    Q_PROPERTY(int pagemax READ pagemax NOTIFY changed FINAL)
public:
    // `open` opens the list on the page stepped to.
    Paging(QObject *parent, Btn *back, Btn *next, std::function<void()> open);

    int page() const { return page_; }
    int pagemax() const { return pagemax_; }
    void setPage(int page);
    void setPagemax(int pagemax);

    // One page back or on, and the list opened there; nothing at the ends.
    void back();
    void next();
    // The controls' ends for the page shown.
    void showEnds();

signals:
    void changed();

private:
    Btn *back_;
    Btn *next_;
    std::function<void()> open_;
    int page_ = 1;
    int pagemax_ = 1;
};
