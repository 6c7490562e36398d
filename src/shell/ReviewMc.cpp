#include "ReviewMc.h"
#include "BuildSettings.h"
#include "Zavoni.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"

ReviewMc::ReviewMc(Zavoni *app, QObject *parent) : ShellScreen(app, parent, QStringLiteral("review_mc")) {
    setDisplayStates(2, 1);
    addBtn("BtnReviewMc", [this] { onReview(); });
    bindKey(Qt::Key_Escape, addBtn("BtnCloseMiniMc", [this] { closeMini(); }));
}

void ReviewMc::display() {
    Stores &so = *app->platform().stores;
    if (ZavoniUtil::getReviewDisplayFlgFromSo(so) == QLatin1String(ZavoniConst::FLG_ON))
        return;
    Screen::display();
    ZavoniUtil::setReviewDisplayFlgFromSo(so);
}

void ReviewMc::onReview() {
    app->openBrowser(QUrl(QString::fromUtf8(BuildSettings::REVIEW_URL)));
    unDisplay();
}

void ReviewMc::closeMini() {
    unDisplay();
}
