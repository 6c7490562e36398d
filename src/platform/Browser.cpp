/*
 * Checks an address before a replaceable backend opens it.
 */
#include "Browser.h"

#include <QDesktopServices>

bool Browser::allowed(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

bool Browser::open(const QUrl &url) const {
    if (!allowed(url))
        return false;
    return backend_(url);
}

Browser::Backend Browser::systemBackend() {
    return [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}
