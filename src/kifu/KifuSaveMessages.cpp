#include "KifuMessages.h"
#include "KifuRegistMc.h"
#include "KifuRoom.h"
#include "core/Application.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "net/ConnectCommon.h"
#include "net/VellConnector.h"

void KifuMessages::saveKifu(int userKifuId, const QString &answerCsv) {
    // Each answer is told which record it carries, so that a late one cannot stand for another.
    net.send(ConnectPaths::URL_SAVE_KIFU,
             Form()
                 .add(QLatin1String(proto::form::USER_KIFU_ID), userKifuId)
                 .add(QLatin1String(proto::form::ANSWER_CSV), answerCsv),
             [this, userKifuId](const Record &answer) {
                 room.kifu_regist_mc->answeredUserKifuId = userKifuId;
                 tellSaveKifu(answer);
             });
}

void KifuMessages::saveTitle(int userKifuId, const QString &title) {
    // The title goes as typed: the form encoding is its only encoding.
    net.send(
        ConnectPaths::URL_SAVE_KIFU_TITLE,
        Form().add(QLatin1String(proto::form::USER_KIFU_ID), userKifuId).add(QLatin1String(proto::form::TITLE), title),
        this, &KifuMessages::tellSaveKifuTitle);
}

void KifuMessages::tellSaveKifu(const Record &answer) {
    const bool failed = answer.contains(QLatin1String(proto::answer::ERROR));
    room.kifu_regist_mc->tellSaveKifu(room.kifu_regist_mc->answeredUserKifuId, !failed,
                                      failed && ZavoniUtil::toInt(answer.value(QLatin1String(proto::answer::ERROR))) ==
                                                    proto::ERROR_SESSION);
}

void KifuMessages::tellSaveKifuTitle(const Record &answer) {
    if (answer.contains(QLatin1String(proto::answer::ERROR))) {
        // The session notice of a lost session stays where it is.
        if (ZavoniUtil::toInt(answer.value(QLatin1String(proto::answer::ERROR))) != proto::ERROR_SESSION)
            app.showEffect(ZavoniConst::EFFECT_ERROR_SAVE, {});
        return;
    }
    if (!answer.contains(QLatin1String(proto::kifu::USER_KIFU_ID)))
        return;
    room.kifu_regist_mc->tellSaveKifuTitle(ZavoniUtil::toInt(answer.value(QLatin1String(proto::kifu::USER_KIFU_ID))),
                                           FormCodec::decodeText(answer.value(QLatin1String(proto::kifu::TITLE))));
}
