#include "KifuRegistMc.h"
#include "KifuKept.h"
#include "KifuRoom.h"
#include "KifuSettingMc.h"
#include "KifuTopMc.h"
#include "board/BoardLayout.h"
#include "board/MoveInput.h"
#include "board/MoveList.h"
#include "board/ShogiBoard.h"
#include "core/AnswerNumbers.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "net/ConnectPaths.h"
#include "platform/Platform.h"

#include <QUrl>
#include <algorithm>

namespace {
const QString ANSWER_CSV = QStringLiteral("answerCsv");
const QString EDIT_FLG = QStringLiteral("editFlg");
const QString TITLE = QStringLiteral("title");
const QString DEFAULT = QString::fromLatin1(ZavoniConst::DEFAULT_CSV);

// The records the server has, numbered 1 to the list's count; a count past any user's is
// bounded, so that the save sweep never walks billions of numbers.
int recordCount(const Rows &list) {
    return AnswerNumbers::bounded(list.info, QStringLiteral("count"), 0, AnswerNumbers::MOST_RECORDS,
                                  AnswerNumbers::OutOfRange::Clamp)
        .value_or(0);
}

// The number of moves of a record move list: one "_" after each.
int moveCount(const QString &answerCsv) {
    return int(answerCsv.count(u'_'));
}

int turnOf(int progress) {
    return progress % 2 == 0 ? ZavoniConst::TURN_CODE_SENTE : ZavoniConst::TURN_CODE_GOTE;
}

QString moveList(const KifuPositions &pl, int k) {
    QStringList codes;
    for (const KifuPositions::Entry &e : pl.entries)
        codes << e.handCode;
    return ZavoniUtil::getAnswerCsvByData(codes, k);
}

// The positions after each move of a move list.
KifuPositions positionsOf(const QString &moves) {
    KifuPositions built;
    QString at = DEFAULT;
    const int count = moveCount(moves);
    for (int k = 1; k <= count; ++k) {
        const QString code = moves.mid(6 * (k - 1), 5);
        at = ZavoniUtil::getCsv(at, code, turnOf(k - 1));
        built.entries.append({code, at});
    }
    built.answerCsv = moves;
    built.maxProgress = count;
    return built;
}
} // namespace

KifuRegistMc::KifuRegistMc(Application *app, KifuRoom *room, QObject *parent)
    : KifuScreen(app, room, parent, QStringLiteral("kifu_regist_mc")) {
    setDisplayStates(Open, Closed);
    gotoState(Closed);
    board_ = new ShogiBoard(this, BoardLayout::WHICH_CODE_USERKIFU_IN, ShogiBoard::Marker::Regist,
                            ShogiBoard::Picture::Shogiban, QStringLiteral("gmxTxt"));
    input_ = new MoveInput(
        *board_, MoveInput::TapMapping::Play,
        [app](QObject *owner, const QString &name, const QString &cls) { return app->makeBtn(owner, name, cls); });
    input_->onProgressDecide = [this] { progressDecide(); };
    teban_mc = new Clip(this, QStringLiteral("teban_mc"));
    btn_kifu_back_mc = addBtn("BtnKifuBackMc", [this] { onKifuBack(); });
    btn_kifu_next_mc = addBtn("BtnKifuNextMc", [this] { onKifuNext(); });
    btn_play_first_mc = addBtn("BtnPlayFirstMc", [this] { playFirst(); });
    btn_play_back_mc = addBtn("BtnPlayBackMc", [this] { playBack(); });
    btn_play_next_mc = addBtn("BtnPlayNextMc", [this] { playNext(); });
    btn_play_finish_mc = addBtn("BtnPlayFinishMc", [this] { playFinish(); });
    btn_setting_mc = addBtn("BtnSettingMc", [this] { onSetting(); });
    btn_back_mini_mc = addBtn("BtnBackMiniMc", [this] { miniBack(); });
    bindKey(Qt::Key_Left, btn_play_back_mc);
    bindKey(Qt::Key_Right, btn_play_next_mc);
    setting_ = new KifuSettingMc(app, room, this);
    // Under the settings panel the board takes no move: a screen reader reaches the squares
    // there, a finger does not.
    input_->komaClickGuard = [this] { return !setting_->displayFlg; };
    // A move of the list is gone to as the step controls go, and as they do not while a
    // promotion is asked or the settings panel lies over the board.
    moveList_ = new MoveList(this);
    moveList_->onChoose = [this](int row) {
        if (pending() || setting_->displayFlg)
            return;
        progress = std::clamp(row, 0, maxProgress);
        displayProgress();
    };
}

KifuRegistMc::~KifuRegistMc() {
    // The controller points into the board; it goes first.
    delete input_;
}

bool KifuRegistMc::touchInput() const {
    return app->platform().touchInput;
}

bool KifuRegistMc::pending() const {
    return input_->nari_alert_mc->isDisplayed();
}

KifuPositions &KifuRegistMc::positions(int n) {
    return app->userKifuDetail[n];
}

// ---- opening -----------------------------------------------------------------------------

void KifuRegistMc::setPlaying(bool on) {
    if (playing_ == on)
        return;
    playing_ = on;
    emit changed();
}

void KifuRegistMc::displayNew(int n) {
    setPlaying(false);
    setting_->unDisplay();
    Screen::display();
    userKifuId = n;
    app->userKifuDetail.insert(n, KifuPositions{});
    progress = 0;
    maxProgress = 0;
    csv = DEFAULT;
    userTurnCode = ZavoniConst::TURN_CODE_SENTE;
    input_->formatKomaAction(n, userTurnCode);
    drawPosition(csv, {});
    exeButton();
    exeTebanByUserTurnCode();
    setTitle();
    app->unDisplayAd();
}

void KifuRegistMc::displayByUserKifuIdAndProgress(int n, int p) {
    if (!app->userKifu.has(n))
        return;
    setting_->unDisplay();
    Screen::display();
    showKifu(n, p);
    app->unDisplayAd();
}

void KifuRegistMc::showKifu(int n, int p) {
    userKifuId = n;
    restoreEdits(n);
    const QString moves = app->userKifu.rows.value(n).value(ANSWER_CSV);
    maxProgress = moveCount(moves);
    progress = std::clamp(p, 0, maxProgress);
    setTurnByProgress();
    input_->formatKomaAction(n, userTurnCode);
    // The positions are built at the initial position too, so that stepping forward from it
    // finds them.
    loadDetailByUserKifuIdAndAnswerCsvAndProgress(n, moves, progress);
    setTitle();
    exeTebanByUserTurnCode();
}

void KifuRegistMc::loadDetailByUserKifuIdAndAnswerCsvAndProgress(int n, const QString &moves, int p) {
    KifuPositions &pl = positions(n);
    // Positions of another move list are never shown: the list is built again from the
    // record's own moves whenever it does not hold them.
    if (pl.entries.size() < p || pl.answerCsv != moves || pl.maxProgress != moveCount(moves)) {
        KifuPositions built = positionsOf(moves);
        built.progress = pl.progress;
        pl = built;
    }
    setTurnByProgress();
    csv = p == 0 ? DEFAULT : pl.entries[p - 1].csv;
    drawPosition(csv, p == 0 ? QString() : pl.entries[p - 1].handCode);
    exeButton();
}

void KifuRegistMc::drawPosition(const QString &position, const QString &handCode) {
    board_->placeKoma(position);
    board_->selection_mc->lockFlg = false;
    board_->selection_mc->unPlace();
    if (!handCode.isEmpty())
        board_->selection_mc->place(handCode);
    input_->formatMovable();
    drawMoves();
    emit changed();
}

void KifuRegistMc::drawMoves() {
    QStringList codes;
    const auto pl = app->userKifuDetail.constFind(userKifuId);
    if (pl != app->userKifuDetail.constEnd())
        for (const KifuPositions::Entry &e : pl->entries)
            codes << e.handCode;
    moveList_->setLine(DEFAULT, codes.mid(0, maxProgress), ZavoniConst::TURN_CODE_SENTE);
    moveList_->setCurrent(progress);
    moveList_->setFacts(
        {text(QStringLiteral("titleTxt")),
         progress == 0 ? MoveList::startText() : QStringLiteral("%1 / %2 手目").arg(progress).arg(maxProgress),
         turnOf(progress) == ZavoniConst::TURN_CODE_SENTE ? QStringLiteral("▲ 先手番") : QStringLiteral("△ 後手番")});
}

void KifuRegistMc::setTitle() {
    setText(QStringLiteral("titleTxt"),
            u'[' + QString::number(userKifuId) + u']' + app->userKifu.rows.value(userKifuId).value(TITLE));
    drawMoves();
}

void KifuRegistMc::setTurnByProgress() {
    userTurnCode = turnOf(progress);
    input_->userTurnCode = userTurnCode;
}

void KifuRegistMc::unDisplay() {
    setPlaying(false);
    setting_->unDisplay();
    input_->displayFlg = false;
    Screen::unDisplay();
}

void KifuRegistMc::restoreEdits(int n) {
    const auto pl = app->userKifuDetail.constFind(n);
    auto it = app->userKifu.rows.find(n);
    if (pl == app->userKifuDetail.constEnd() || !pl->edited || it == app->userKifu.rows.end())
        return;
    // A row that was never listed carries nothing of its own to put back into.
    if (!it->contains(QStringLiteral("userKifuId")))
        return;
    // A reload of the list brought the record as the server holds it: the moves entered here
    // and not yet saved are put back, and wait for the next save.
    if (it->value(ANSWER_CSV) != pl->answerCsv) {
        it->insert(ANSWER_CSV, pl->answerCsv);
        it->insert(EDIT_FLG, QString::fromLatin1(ZavoniConst::FLG_ON));
    }
}

KifuKept KifuRegistMc::kept() const {
    return KifuKept(*app->platform().stores, app->userData.value(QStringLiteral("userId")));
}

bool KifuRegistMc::keeps() const {
    return !app->userData.value(QStringLiteral("userId")).isEmpty();
}

void KifuRegistMc::restoreKept() {
    if (!keeps())
        return;
    const int count = recordCount(app->userKifu);
    const QMap<int, QString> all = kept().all();
    for (auto k = all.constBegin(); k != all.constEnd(); ++k) {
        const int n = k.key();
        // A record the server does not have cannot be saved: it stays kept, unoffered.
        if (n > count)
            continue;
        const auto pl = app->userKifuDetail.constFind(n);
        // Moves entered since the start were kept as they were entered: they are the newer.
        if (pl != app->userKifuDetail.constEnd() && pl->edited)
            continue;
        KifuPositions restored = positionsOf(k.value());
        restored.edited = true;
        app->userKifuDetail.insert(n, restored);
        offered.insert(n);
    }
    for (auto it = app->userKifu.rows.keyBegin(); it != app->userKifu.rows.keyEnd(); ++it)
        restoreEdits(*it);
}

QList<int> KifuRegistMc::keptOffered() const {
    QList<int> out;
    for (int n : offered) {
        const auto pl = app->userKifuDetail.constFind(n);
        if (pl != app->userKifuDetail.constEnd() && pl->edited)
            out.append(n);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// ---- stepping ----------------------------------------------------------------------------

void KifuRegistMc::displayProgress() {
    input_->restartInput();
    const KifuPositions &pl = positions(userKifuId);
    if (progress == 0 || pl.entries.size() < progress) {
        progress = 0;
        csv = DEFAULT;
        drawPosition(csv, {});
    } else {
        csv = pl.entries[progress - 1].csv;
        drawPosition(csv, pl.entries[progress - 1].handCode);
    }
    setTurnByProgress();
    exeTebanByUserTurnCode();
    exeButton();
}

void KifuRegistMc::exeButton() {
    userKifuId > 1 ? btn_kifu_back_mc->abled() : btn_kifu_back_mc->disabled();
    recordCount(app->userKifu) > userKifuId ? btn_kifu_next_mc->abled() : btn_kifu_next_mc->disabled();
    for (Btn *b : {btn_play_first_mc, btn_play_back_mc})
        progress >= 1 ? b->abled() : b->disabled();
    for (Btn *b : {btn_play_next_mc, btn_play_finish_mc})
        progress < maxProgress ? b->abled() : b->disabled();
}

void KifuRegistMc::exeTebanByUserTurnCode() {
    teban_mc->gotoState(userTurnCode == ZavoniConst::TURN_CODE_SENTE ? Sente : Gote);
}

void KifuRegistMc::playFirst() {
    if (pending() || progress == 0)
        return;
    progress = 0;
    displayProgress();
}

void KifuRegistMc::playBack() {
    if (pending() || progress <= 0)
        return;
    --progress;
    displayProgress();
}

void KifuRegistMc::playNext() {
    if (pending() || progress >= maxProgress)
        return;
    ++progress;
    displayProgress();
}

void KifuRegistMc::playFinish() {
    if (pending() || progress == maxProgress)
        return;
    progress = maxProgress;
    displayProgress();
}

// ---- neighbouring records ----------------------------------------------------------------

void KifuRegistMc::moveToNeighbour(int n) {
    if (pending() || !app->userKifu.has(n))
        return;
    positions(userKifuId).progress = progress;
    const KifuPositions &next = positions(n);
    const int p = next.progress >= 0 ? next.progress : moveCount(app->userKifu.rows.value(n).value(ANSWER_CSV));
    displayByUserKifuIdAndProgress(n, p);
}

void KifuRegistMc::onKifuNext() {
    if (recordCount(app->userKifu) <= userKifuId)
        return;
    moveToNeighbour(userKifuId + 1);
}

void KifuRegistMc::onKifuBack() {
    if (userKifuId <= 1)
        return;
    moveToNeighbour(userKifuId - 1);
}

void KifuRegistMc::miniBack() {
    if (pending())
        return;
    unDisplay();
    // The list opens at the page it showed, drawn from the cache.
    room->kifu_top_mc->displayList();
}

// ---- a move entered ----------------------------------------------------------------------

void KifuRegistMc::progressDecide() {
    progressXyxyn = input_->progressXyxyn;
    KifuPositions &pl = positions(userKifuId);
    const int q = progress + 1;
    // A move entered before the end cuts off every later move, without asking.
    while (pl.entries.size() >= q)
        pl.entries.removeLast();
    // A list shorter than the move shown cannot happen once built; pad it so that entry q
    // is move q all the same.
    while (pl.entries.size() < q - 1)
        pl.entries.append({QStringLiteral("99999"), csv});
    pl.entries.append({progressXyxyn, ZavoniUtil::getCsv(csv, progressXyxyn, userTurnCode)});
    pl.maxProgress = q;
    pl.answerCsv = ::moveList(pl, q);
    pl.edited = true;
    if (keeps())
        kept().keep(userKifuId, pl.answerCsv);
    auto it = app->userKifu.rows.find(userKifuId);
    if (it == app->userKifu.rows.end())
        it = app->userKifu.rows.insert(userKifuId, {{QStringLiteral("userKifuId"), QString::number(userKifuId)}});
    it->insert(EDIT_FLG, QString::fromLatin1(ZavoniConst::FLG_ON));
    it->insert(ANSWER_CSV, pl.answerCsv);
    progress = q;
    maxProgress = q;
    csv = pl.entries[q - 1].csv;
    input_->restartInput();
    setTurnByProgress();
    exeTebanByUserTurnCode();
    exeButton();
    drawMoves();
    emit changed();
}

// ---- settings, saving and output ---------------------------------------------------------

void KifuRegistMc::onSetting() {
    if (pending())
        return;
    if (setting_->displayFlg) {
        setting_->unDisplay();
        return;
    }
    // A piece chosen before stays unchosen: its signs would still take a move beneath the panel.
    input_->restartInput();
    setting_->display(isExistSave());
    setting_->setTitleInput(app->userKifu.rows.value(userKifuId).value(TITLE));
}

int KifuRegistMc::lastUserKifuId() const {
    const int count = recordCount(app->userKifu);
    return app->userKifu.rows.isEmpty() ? count : std::max(count, app->userKifu.rows.lastKey());
}

bool KifuRegistMc::isOnSaveNext(int n) const {
    // Moves entered here (or kept from an earlier run) that no save has carried, even after a
    // reload cleared the mark or before the record's page was listed.
    const auto pl = app->userKifuDetail.constFind(n);
    if (pl != app->userKifuDetail.constEnd() && pl->edited)
        return true;
    const auto it = app->userKifu.rows.constFind(n);
    if (it == app->userKifu.rows.constEnd())
        return false;
    return it->value(EDIT_FLG) == QLatin1String(ZavoniConst::FLG_ON) || n == savingUserKifuId;
}

bool KifuRegistMc::isExistSave() const {
    for (int n = 1; n <= lastUserKifuId(); ++n)
        if (isOnSaveNext(n))
            return true;
    return false;
}

void KifuRegistMc::onSave() {
    // A save whose answer never came: its record is still waiting, and goes again.
    if (savingUserKifuId != 0) {
        auto it = app->userKifu.rows.find(savingUserKifuId);
        if (it != app->userKifu.rows.end())
            it->insert(EDIT_FLG, QString::fromLatin1(ZavoniConst::FLG_ON));
        savingUserKifuId = 0;
    }
    userKifuIdForSave = 0;
    saveContinueFlg = true;
    onSaveNext();
}

void KifuRegistMc::onSaveNext() {
    while (saveContinueFlg && userKifuIdForSave < lastUserKifuId()) {
        const int n = ++userKifuIdForSave;
        if (!isOnSaveNext(n))
            continue;
        // A record whose page was never listed gets no row here: the list fetches it whole.
        if (auto it = app->userKifu.rows.find(n); it != app->userKifu.rows.end())
            it->insert(EDIT_FLG, QString::fromLatin1(ZavoniConst::FLG_OFF));
        const auto pl = app->userKifuDetail.constFind(n);
        if (pl == app->userKifuDetail.constEnd()) {
            // Moves never entered on this device: the server holds them already.
            saveContinueFlg = false;
            return;
        }
        savingUserKifuId = n;
        KifuPositions &sending = app->userKifuDetail[n];
        sending.sentAnswerCsv = ::moveList(sending, sending.maxProgress);
        room->messages.saveKifu(n, sending.sentAnswerCsv);
        return;
    }
    saveContinueFlg = false;
}

void KifuRegistMc::tellSaveKifu(int n, bool saved, bool sessionError) {
    // Only the answer to the save in flight moves the sweep on; a late one for a save sent
    // again meanwhile only tells its own record's fate.
    const bool current = n == savingUserKifuId;
    if (current)
        savingUserKifuId = 0;
    if (!saved) {
        if (current)
            saveContinueFlg = false;
        // The moves did not reach the server: the record waits for the next save.
        auto it = app->userKifu.rows.find(n);
        if (it != app->userKifu.rows.end())
            it->insert(EDIT_FLG, QString::fromLatin1(ZavoniConst::FLG_ON));
        // The session notice of a lost session stays where it is.
        if (!sessionError)
            app->showEffect(ZavoniConst::EFFECT_ERROR_SAVE, {});
        return;
    }
    // Saved: unless the user entered more while the request was out.
    const auto pl = app->userKifuDetail.find(n);
    if (pl != app->userKifuDetail.end() && pl->answerCsv == pl->sentAnswerCsv) {
        pl->edited = false;
        offered.remove(n);
        if (keeps())
            kept().drop(n);
    }
    app->showEffect(ZavoniConst::EFFECT_SAVE, {});
    setting_->unDisplay();
    if (current)
        onSaveNext();
}

void KifuRegistMc::onChangeTitle() {
    room->messages.saveTitle(userKifuId, setting_->titleInput());
}

void KifuRegistMc::tellSaveKifuTitle(int n, const QString &title) {
    app->showEffect(ZavoniConst::EFFECT_SAVE_TITLE, {});
    setting_->unDisplay();
    auto it = app->userKifu.rows.find(n);
    if (it != app->userKifu.rows.end())
        it->insert(TITLE, title);
    // A late answer retitles its own record, never the one shown since.
    if (displayFlg && userKifuId == n)
        setTitle();
}

void KifuRegistMc::onOutputKifu() {
    const QString set = app->platform().address;
    const QString address = set.isEmpty() ? QString::fromUtf8(BuildSettings::ADDRESS) : set;
    app->openBrowser(QUrl(address + QLatin1String(ConnectPaths::URL_KIFU_OUTPUT) +
                          app->userKifu.rows.value(userKifuId).value(ANSWER_CSV)));
}

RecordOutMc::Source KifuRegistMc::recordOut() const {
    const Record row = app->userKifu.rows.value(userKifuId);
    return {DEFAULT, row.value(ANSWER_CSV).split(u'_', Qt::SkipEmptyParts), row.value(TITLE), {}, {}};
}

QVariantMap KifuRegistMc::fields() const {
    QVariantMap f = Screen::fields();
    f.insert(QStringLiteral("userKifuId"), userKifuId);
    f.insert(QStringLiteral("progress"), progress);
    f.insert(QStringLiteral("maxProgress"), maxProgress);
    f.insert(QStringLiteral("userTurnCode"), userTurnCode);
    f.insert(QStringLiteral("saveContinueFlg"), saveContinueFlg);
    return f;
}
