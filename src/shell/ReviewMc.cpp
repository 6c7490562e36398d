#include "ReviewMc.h"
#include "BuildSettings.h"
#include "Zavoni.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"

ReviewMc::ReviewMc(Zavoni *app, QObject *parent) : ShellScreen(app, parent, QStringLiteral("review_mc")) {
    setDisplayStates(2, 1);
    btn_review_mc = addBtn("BtnReviewMc", [this] { onReview(); });
    btn_close_mini_mc = addBtn("BtnCloseMiniMc", [this] { closeMini(); });
    bindKey(Qt::Key_Escape, btn_close_mini_mc);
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
