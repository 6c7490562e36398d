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
    net.send(ConnectPaths::URL_SAVE_KIFU, Form().add("user_kifu_id", userKifuId).add("answer_csv", answerCsv),
             [this, userKifuId](const Record &answer) {
                 room.kifu_regist_mc->answeredUserKifuId = userKifuId;
                 tellSaveKifu(answer);
             });
}

void KifuMessages::saveTitle(int userKifuId, const QString &title) {
    // The title goes as typed: the form encoding is its only encoding.
    net.send(ConnectPaths::URL_SAVE_KIFU_TITLE, Form().add("user_kifu_id", userKifuId).add("title", title), this,
             &KifuMessages::tellSaveKifuTitle);
}

void KifuMessages::tellSaveKifu(const Record &answer) {
    const bool failed = answer.contains(QStringLiteral("error"));
    room.kifu_regist_mc->tellSaveKifu(room.kifu_regist_mc->answeredUserKifuId, !failed,
                                      failed && ZavoniUtil::toInt(answer.value(QStringLiteral("error"))) == 1);
}

void KifuMessages::tellSaveKifuTitle(const Record &answer) {
    if (answer.contains(QStringLiteral("error"))) {
        // The session notice of a lost session stays where it is.
        if (ZavoniUtil::toInt(answer.value(QStringLiteral("error"))) != 1)
            app.showEffect(ZavoniConst::EFFECT_ERROR_SAVE, {});
        return;
    }
    if (!answer.contains(QStringLiteral("userKifuId")))
        return;
    room.kifu_regist_mc->tellSaveKifuTitle(ZavoniUtil::toInt(answer.value(QStringLiteral("userKifuId"))),
                                           FormCodec::decodeText(answer.value(QStringLiteral("title"))));
}
