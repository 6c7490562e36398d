#include "BtnBlockOpenMc.h"
#include "Zavoni.h"
#include "core/ControlTable.h"
#include "core/ZavoniConst.h"

BtnBlockOpenMc::BtnBlockOpenMc(Zavoni *app, QObject *owner, const QString &memberName)
    : Btn(owner, memberName, *ControlTable::find(QStringLiteral("BtnBlockOpenMc")), app->platform().frames), app(app) {
    // Starts disabled (flg false) and shows it.
    disabled();
}

void BtnBlockOpenMc::changeStatus(const QString &blockFlg) {
    if (app->blockReleasable == QLatin1String(ZavoniConst::FLG_OFF))
        disabled();
    else if (blockFlg == QLatin1String(ZavoniConst::FLG_ON))
        abled();
    else
        disabled();
}
