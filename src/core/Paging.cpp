/*
 * Steps a paged list back while its page is above 1 and on while it is below pagemax_. The page is
 * set and changed() sent before open_ runs, so open_ can read the new page.
 */
#include "Paging.h"
#include "Btn.h"

Paging::Paging(QObject *parent, Btn *back, Btn *next, std::function<void()> open)
    : QObject(parent), back_(back), next_(next), open_(std::move(open)) {}

void Paging::setPage(int page) {
    if (page == page_)
        return;
    page_ = page;
    emit changed();
}

void Paging::setPagemax(int pagemax) {
    if (pagemax == pagemax_)
        return;
    pagemax_ = pagemax;
    emit changed();
}

void Paging::back() {
    if (page_ > 1) {
        setPage(page_ - 1);
        open_();
    }
}

void Paging::next() {
    if (page_ < pagemax_) {
        setPage(page_ + 1);
        open_();
    }
}

void Paging::showEnds() {
    Btn::pageEnds(back_, next_, page_, pagemax_);
}
