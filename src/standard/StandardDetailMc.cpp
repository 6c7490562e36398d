#include "StandardDetailMc.h"
#include "StandardChallengeMc.h"
#include "StandardCommentMc.h"
#include "StandardDescriptionMc.h"
#include "StandardListMc.h"
#include "StandardRoom.h"
#include "board/BoardLayout.h"
#include "board/MoveList.h"
#include "board/ShogiBoard.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "net/LivePoll.h"
#include "platform/Platform.h"

namespace {
const QString TOPIC = QString::fromLatin1(StandardDetailMc::HINT_TOPIC);
// Where the detail's marker waits while no move is marked: right of the board.
constexpr double MARKER_AWAY_X = 500;

QString field(const Record &r, const char *name) {
    return r.value(QLatin1String(name));
}
} // namespace

StandardCountMc::StandardCountMc(QObject *parent, const QString &memberName) : Clip(parent, memberName) {
    for (int i = 0; i < 4; ++i)
        num[i] = new Clip(this, QStringLiteral("num%1").arg(i + 1));
    show(0);
}

void StandardCountMc::show(int n) {
    const auto pictures = BoardLayout::getDesignNumberList(n);
    for (int i = 0; i < 4; ++i)
        num[i]->gotoState(pictures[i + 1]);
}

StandardDetailMc::StandardDetailMc(Application *app, StandardRoom *room, QObject *parent)
    : StandardScreen(app, room, parent, QStringLiteral("standard_detail_mc")),
      poll_(std::make_unique<LivePoll>(*app->platform().timers, POLL_MS, [this](std::function<void()> done) {
          this->room->messages.standardCommentCount(standardTypeId, std::move(done));
      })) {
    setDisplayStates(0, Closed);
    gotoState(Closed);
    board = new ShogiBoard(this, BoardLayout::WHICH_CODE_STANDARD, ShogiBoard::Marker::Detail,
                           ShogiBoard::Picture::Shogiban);
    clear_mark_mc = new Clip(this, QStringLiteral("clear_mark_mc"));
    hint_mc = new Clip(this, QStringLiteral("hint_mc"));
    comment_count_mc = new StandardCountMc(this, QStringLiteral("comment_count_mc"));
    for (const char *t : {"titleTxt", "idTxt", "descriptionTxt", "progressTxt", "handTxt", "speedTxt"})
        setText(QLatin1String(t), QString());
    btn_back_mini_mc = addBtn("BtnBackMiniMc", [this] { miniBack(); });
    btn_splash_mc = addBtn("BtnSplashMc", [this] { onSplash(); });
    btn_speed_up_mc = addBtn("BtnSpeedUpMc", [this] { onSpeedUp(); });
    btn_speed_down_mc = addBtn("BtnSpeedDownMc", [this] { onSpeedDown(); });
    btn_standard_challenge_mc = addBtn("BtnStandardChallengeMc", [this] { onChallenge(); });
    btn_description_mc = addBtn("BtnDescriptionMc", [this] { onDescription(); });
    btn_comment_mc = addBtn("BtnCommentMc", [this] { comment(); });
    btn_reload_mc = addBtn("BtnReloadMc", [this] { detailReload(); });
    moveList_ = new MoveList(this);
    moveList_->onChoose = [this](int row) { goToMove(row); };
    record_out_mc = new RecordOutMc(app, this, RecordOutMc::Place::Panel, [this] { return recordOut(); });
    btn_record_out_mc = addBtn("BtnRecordOutMc", [this] { record_out_mc->display(); });
}

RecordOutMc::Source StandardDetailMc::recordOut() const {
    const StandardEntries entries = app->standardDetail.value(standardTypeId);
    // Entry 0 is the start; the last entry's code may be the no-move code that ends the line.
    QStringList moves;
    for (qsizetype k = 1; k < entries.list.size(); ++k) {
        const QString code = field(entries.list[k], "handCode");
        if (!code.isEmpty() && code != QLatin1String(ZavoniConst::XYXYN_FINISH))
            moves << code;
    }
    return {field(entries.fields, "csv"), moves, field(entries.fields, "title"), {}, {}};
}

bool StandardDetailMc::touchInput() const {
    return app->platform().touchInput;
}

int StandardDetailMc::speedLevel(int splashSpeed) {
    return (2700 - splashSpeed) / 100;
}

int StandardDetailMc::validSpeed(int ms) {
    const bool reachable = ms >= ZavoniConst::SPLASH_SPEED_MIN && ms <= ZavoniConst::SPLASH_SPEED_MAX &&
                           ms % ZavoniConst::SPLASH_SPEED_STEP == 0;
    return reachable ? ms : ZavoniConst::DEFAULT_SPLASH_SPEED;
}

QString StandardDetailMc::hintFlag() const {
    return ZavoniUtil::getOptionTutorialFlgFromSo(*app->platform().stores, TOPIC);
}

// ---- opening and closing --------------------------------------------------------------

void StandardDetailMc::display(int id) {
    // A play left running by an earlier visit must not go on beside a new one.
    stopSplash();
    record_out_mc->unDisplay();
    Screen::display();
    standardTypeId = id;
    readyFlg = false;
    gotoState(Waiting);
    clear_mark_mc->gotoState(NoMark);
    // Nothing of the standard shown before stays while this one loads.
    for (const char *t : {"titleTxt", "idTxt", "descriptionTxt", "progressTxt", "handTxt"})
        setText(QLatin1String(t), QString());
    comment_count_mc->show(0);
    moveList_->setLineOf({}, 0);
    moveList_->setFacts({});
    // A device value that the controls cannot reach plays at the default speed.
    app->splashSpeed = validSpeed(app->splashSpeed);
    if (app->standardDetail.contains(id))
        tell();
    else
        room->messages.standardDetail(id);
    const QString flag = hintFlag();
    hint_mc->gotoState(flag == QLatin1String("0") ? FirstHint : flag == QLatin1String("1") ? SecondHint : NoHint);
    app->displayAd();
    poll_->start();
    emit changed();
}

void StandardDetailMc::unDisplay() {
    stopSplash();
    readyFlg = false;
    poll_->stop();
    Screen::unDisplay();
}

StandardDetailMc::~StandardDetailMc() = default;

void StandardDetailMc::tellCommentCount() {
    const auto it = app->standardDetail.constFind(standardTypeId);
    if (!displayFlg || it == app->standardDetail.constEnd())
        return;
    comment_count_mc->show(ZavoniUtil::toInt(field(it->fields, "commentCount")));
    emit changed();
}

void StandardDetailMc::tell() {
    const auto it = app->standardDetail.constFind(standardTypeId);
    if (!displayFlg || it == app->standardDetail.constEnd())
        return;
    const Record &d = it->fields;
    setText(QStringLiteral("titleTxt"), field(d, "title"));
    clear_mark_mc->gotoState(ZavoniUtil::toInt(field(d, "clearCode")) == ZavoniConst::CLEAR_NORMAL    ? ClearMark
                             : ZavoniUtil::toInt(field(d, "clearCode")) == ZavoniConst::CLEAR_PERFECT ? PerfectMark
                                                                                                      : NoMark);
    setText(QStringLiteral("descriptionTxt"), field(d, "description"));
    const QString csv = field(d, "csv");
    if (!csv.isEmpty()) {
        board->placeKoma(csv, BoardLayout::WHICH_CODE_STANDARD);
        // The start position has no last move to mark.
        board->selection_mc->setX(MARKER_AWAY_X);
    }
    comment_count_mc->show(ZavoniUtil::toInt(field(d, "commentCount")));
    setText(QStringLiteral("idTxt"), field(d, "id"));
    setText(QStringLiteral("progressTxt"), QString());
    setText(QStringLiteral("handTxt"), QString());
    // The moves that the automatic play shows, after the start.
    moveList_->setLineOf(it->list, int(it->list.size()) - 1);
    moveList_->setCurrent(0);
    moveList_->setFacts({field(d, "title"), QStringLiteral("No.") + field(d, "id")});
    readyFlg = true;
    showSpeed();
    gotoState(splashFlg ? Playing : Ready);
    emit changed();
}

// ---- automatic play -------------------------------------------------------------------

void StandardDetailMc::onSplash() {
    if (hintFlag() == QLatin1String("0"))
        ZavoniUtil::setOptionTutorialFlgFromSo(*app->platform().stores, TOPIC, QStringLiteral("1"));
    hint_mc->gotoState(NoHint);
    if (splashFlg || !readyFlg)
        return;
    splashData = app->standardDetail.value(standardTypeId).list;
    if (splashData.size() < 2)
        return;
    splashProgress = 0;
    splashFlg = true;
    gotoState(Playing);
    splashNext();
}

void StandardDetailMc::splashNext() {
    splashTimer_ = 0;
    if (!displayFlg) {
        splashFlg = false;
        return;
    }
    ++splashProgress;
    if (splashProgress >= splashData.size() - 1) {
        splashFlg = false;
        gotoState(readyFlg ? Ready : Waiting);
        if (hintFlag() == QLatin1String("1")) {
            ZavoniUtil::setOptionTutorialFlgFromSo(*app->platform().stores, TOPIC, QStringLiteral("2"));
            hint_mc->gotoState(SecondHint);
        } else {
            hint_mc->gotoState(NoHint);
        }
        emit changed();
        return;
    }
    showMove(splashProgress);
    // The delay is read now: a speed change applies from the next step on.
    splashTimer_ = app->platform().timers->singleShot(app->splashSpeed, [this] { splashNext(); });
    emit changed();
}

void StandardDetailMc::showMove(int k) {
    const Record &e = splashData.at(k);
    setText(QStringLiteral("progressTxt"), QStringLiteral("第 %1 手目").arg(k));
    setText(QStringLiteral("handTxt"), field(e, "handStr"));
    const QString csv = field(e, "csv");
    if (!csv.isEmpty())
        board->placeKoma(csv, BoardLayout::WHICH_CODE_STANDARD);
    board->selection_mc->place(field(e, "handCode"));
    moveList_->setCurrent(k);
}

void StandardDetailMc::goToMove(int k) {
    if (!readyFlg)
        return;
    stopSplash();
    gotoState(Ready);
    if (k == 0) {
        tell();
        return;
    }
    splashData = app->standardDetail.value(standardTypeId).list;
    if (k >= splashData.size() - 1)
        return;
    splashProgress = k;
    showMove(k);
    emit changed();
}

void StandardDetailMc::stopSplash() {
    if (splashTimer_)
        app->platform().timers->cancel(splashTimer_);
    splashTimer_ = 0;
    splashFlg = false;
}

void StandardDetailMc::showSpeed() {
    setText(QStringLiteral("speedTxt"), QStringLiteral("速度:%1").arg(speedLevel(app->splashSpeed)));
}

void StandardDetailMc::storeSpeed(int ms) {
    app->splashSpeed = ms;
    showSpeed();
    ZavoniUtil::setSplashSpeedFromSo(*app->platform().stores, ms);
}

void StandardDetailMc::onSpeedUp() {
    const int ms = validSpeed(app->splashSpeed);
    storeSpeed(ms >= ZavoniConst::SPLASH_SPEED_MIN + ZavoniConst::SPLASH_SPEED_STEP
                   ? ms - ZavoniConst::SPLASH_SPEED_STEP
                   : ms);
}

void StandardDetailMc::onSpeedDown() {
    const int ms = validSpeed(app->splashSpeed);
    storeSpeed(ms <= ZavoniConst::SPLASH_SPEED_MAX - ZavoniConst::SPLASH_SPEED_STEP
                   ? ms + ZavoniConst::SPLASH_SPEED_STEP
                   : ms);
}

// ---- the ways on ----------------------------------------------------------------------

void StandardDetailMc::onChallenge() {
    if (!readyFlg)
        return;
    const int id = standardTypeId;
    unDisplay();
    room->standard_challenge_mc->display(id);
}

void StandardDetailMc::onDescription() {
    const int id = standardTypeId;
    unDisplay();
    room->standard_description_mc->display(id);
}

void StandardDetailMc::comment() {
    const int id = standardTypeId;
    unDisplay();
    room->standard_comment_mc->display(id);
}

void StandardDetailMc::miniBack() {
    unDisplay();
    room->standard_list_mc->displayBackList();
}

void StandardDetailMc::detailReload() {
    stopSplash();
    splashProgress = 0;
    app->standardDetail.clear();
    app->standardDescription.remove(standardTypeId);
    app->standardComment.remove(QString::number(standardTypeId));
    display(standardTypeId);
}

QVariantMap StandardDetailMc::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("standardTypeId"), standardTypeId);
    f.insert(QStringLiteral("readyFlg"), readyFlg);
    f.insert(QStringLiteral("splashFlg"), splashFlg);
    f.insert(QStringLiteral("splashProgress"), splashProgress);
    return f;
}
