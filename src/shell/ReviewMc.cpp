#include "ReviewMc.h"
#include "BuildSettings.h"
#include "Zavoni.h"
#include "core/Btn.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"

ReviewMc::ReviewMc(Zavoni *app, QObject *parent) : ShellScreen(app, parent, QStringLiteral("review_mc")) {
    app->makeBtn(this, QStringLiteral("btn_review_mc"), QStringLiteral("BtnReviewMc"))->onPress([this] { onReview(); });
    app->makeBtn(this, QStringLiteral("btn_close_mini_mc"), QStringLiteral("BtnCloseMiniMc"))->onPress([this] {
        closeMini();
    });
}

void ReviewMc::display() {
    Stores &so = *app->platform().stores;
    if (ZavoniUtil::getReviewDisplayFlgFromSo(so) == QLatin1String(ZavoniConst::FLG_ON))
        return;
    Screen::display();
    gotoState(2);
    ZavoniUtil::setReviewDisplayFlgFromSo(so);
}

void ReviewMc::unDisplay() {
    Screen::unDisplay();
    gotoState(1);
}

void ReviewMc::onReview() {
    app->openBrowser(QUrl(QString::fromUtf8(BuildSettings::REVIEW_URL)));
    unDisplay();
}

void ReviewMc::closeMini() {
    unDisplay();
}
