#include "Zavoni.h"

#include "BuildSettings.h"
#include "MgrBtnMc.h"
#include "MgrConnectMc.h"
#include "ShellScreen.h"
#include "core/Access.h"
#include "core/Btn.h"
#include "core/ControlTable.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"
#include "platform/WebStrip.h"

#include <QFile>

#include "CoinGetMc.h"
#include "ConfirmMc.h"
#include "EffectMc.h"
#include "HelpMc.h"
#include "InputKifuPageMc.h"
#include "JosekiPageMc.h"
#include "LoginFormMc.h"
#include "MarqueeMc.h"
#include "NoticeMc.h"
#include "RankingListMc.h"
#include "ReviewMc.h"
#include "ShellData.h"
#include "TopPageMc.h"
#include "TutorialMc.h"
#include "UserFields.h"
#include "UserInfoMc.h"
#include "VoteShogiPageMc.h"
#include "WaitMc.h"
#include "comment/CommentConfirmPanels.h"
#include "comment/CommentDetailMc.h"
#include "comment/CommentListMc.h"
#include "comment/CommentPopMc.h"
#include "comment/CommentRoom.h"
#include "comment/PlanFieldMc.h"
#include "kifu/KifuRegistMc.h"
#include "kifu/KifuRoom.h"
#include "kifu/KifuTopMc.h"
#include "standard/ErrorStandardGameMc.h"
#include "standard/StandardCategoryMc.h"
#include "standard/StandardChallengeMc.h"
#include "standard/StandardCommentMc.h"
#include "standard/StandardDescriptionMc.h"
#include "standard/StandardDetailMc.h"
#include "standard/StandardListMc.h"
#include "standard/StandardRoom.h"
#include "standard/StandardTopMc.h"
#include "vote/GameDetailMc.h"
#include "vote/GameListMc.h"
#include "vote/OldGameListMc.h"
#include "vote/PlayFieldMc.h"
#include "vote/UnderGameListMc.h"
#include "vote/VoteFieldMc.h"
#include "vote/VoteRoom.h"

namespace {
const QString NAME = QStringLiteral("name");
const QString LOGIN_FLG = QStringLiteral("loginFlg");
const QString NAME_TXT = QStringLiteral("nameTxt");
constexpr auto OFFERWALL_SCENARIO = "boacrgyjxiqwu";
constexpr int OFFERWALL_MODE_PRODUCTION = 0;
constexpr auto NOTICE_NO_OFFERWALL = "この端末ではコインの案内を開けません。";
constexpr auto NOTICE_NO_BROWSER = "このページを開けませんでした。";
} // namespace

Zavoni::Zavoni(const Platform &platform, QObject *parent)
    : Clip(parent, QStringLiteral("zavoni")), platform_(platform) {
    // The screen reader's view of controls and text fields, before any view is made.
    screenReader::install();
    infoUrl = QUrl(QString::fromUtf8(BuildSettings::INFO_URL));
    url = QUrl(QString::fromUtf8(BuildSettings::AD_URL));

    shellData_ = new ShellData(this);
    mgr_btn_mc = new MgrBtnMc(this);
    mgr_connect_mc = new MgrConnectMc(this);

    // Screens, in the order they are drawn (later ones above earlier ones).
    top_page_mc = new TopPageMc(this, this);
    vote_shogi_page_mc = new VoteShogiPageMc(this, this);
    joseki_page_mc = new JosekiPageMc(this, this);
    input_kifu_page_mc = new InputKifuPageMc(this, this);
    vote_ = std::make_unique<VoteRoom>(*this, *mgr_connect_mc, this);
    game_list_mc = vote_->game_list_mc;
    under_game_list_mc = vote_->under_game_list_mc;
    old_game_list_mc = vote_->old_game_list_mc;
    game_detail_mc = vote_->game_detail_mc;
    vote_field_mc = vote_->vote_field_mc;
    play_field_mc = vote_->play_field_mc;
    comment_ = std::make_unique<CommentRoom>(*this, *mgr_connect_mc, this);
    comment_list_mc = comment_->comment_list_mc;
    plan_field_mc = comment_->plan_field_mc;
    standard_ = std::make_unique<StandardRoom>(*this, *mgr_connect_mc, this);
    standard_top_mc = standard_->standard_top_mc;
    standard_category_mc = standard_->standard_category_mc;
    standard_list_mc = standard_->standard_list_mc;
    standard_detail_mc = standard_->standard_detail_mc;
    standard_challenge_mc = standard_->standard_challenge_mc;
    error_standard_game_mc = standard_->error_standard_game_mc;
    standard_description_mc = standard_->standard_description_mc;
    standard_comment_mc = standard_->standard_comment_mc;
    kifu_ = std::make_unique<KifuRoom>(*this, *mgr_connect_mc, this);
    kifu_top_mc = kifu_->kifu_top_mc;
    kifu_regist_mc = kifu_->kifu_regist_mc;
    // The write pop-up and the block and delete confirmations open over the standards'
    // screens as well as the comments': they are drawn after the screens of every room.
    for (Clip *over :
         std::initializer_list<Clip *>{comment_->comment_pop_mc, comment_->comment_detail_mc->block_confirm_mc,
                                       comment_->comment_detail_mc->delete_confirm_mc}) {
        over->setParent(nullptr);
        over->setParent(this);
    }
    ranking_list_mc = new RankingListMc(this, this);
    help_mc = new HelpMc(this, this);
    user_info_mc = new UserInfoMc(this, this);
    coin_get_mc = new CoinGetMc(this, this);
    login_form_mc = new LoginFormMc(this, this);
    tutorial_mc = new TutorialMc(this, this);
    review_mc = new ReviewMc(this, this);
    confirm_mc = new ConfirmMc(this, this);
    marquee_mc = new MarqueeMc(this, this);
    wait_mc = new WaitMc(this, this);
    effect_mc = new EffectMc(this, this);
    notice_mc = new NoticeMc(this, this);
    loading_mc = new Clip(this, QStringLiteral("loading_mc"));
    // Every screen of the window set, in the order the set closes them, and the rules each
    // follows. The top page is not closed with the set; the login card lies over a screen and
    // is none itself; the two former entry pages close with the set but draw nothing.
    windows_ = {
        {top_page_mc, CountsAsShown},
        {tutorial_mc, ClosesWithSet | CountsAsShown},
        {login_form_mc, ClosesWithSet},
        {user_info_mc, ClosesWithSet | CountsAsShown},
        {game_list_mc, ClosesWithSet | CountsAsShown},
        {game_detail_mc, ClosesWithSet | CountsAsShown},
        {under_game_list_mc, ClosesWithSet | CountsAsShown},
        {old_game_list_mc, ClosesWithSet | CountsAsShown},
        {comment_list_mc, ClosesWithSet | CountsAsShown},
        {ranking_list_mc, ClosesWithSet | CountsAsShown},
        {play_field_mc, ClosesWithSet | CountsAsShown},
        {vote_field_mc, ClosesWithSet | CountsAsShown},
        {help_mc, ClosesWithSet | CountsAsShown},
        {vote_shogi_page_mc, ClosesWithSet | CountsAsShown},
        {joseki_page_mc, ClosesWithSet},
        {input_kifu_page_mc, ClosesWithSet},
        {standard_top_mc, ClosesWithSet | CountsAsShown},
        {standard_category_mc, ClosesWithSet | CountsAsShown},
        {standard_list_mc, ClosesWithSet | CountsAsShown},
        {standard_detail_mc, ClosesWithSet | CountsAsShown},
        {standard_challenge_mc, ClosesWithSet | CountsAsShown},
        {standard_description_mc, ClosesWithSet | CountsAsShown},
        {error_standard_game_mc, ClosesWithSet | CountsAsShown},
        {standard_comment_mc, ClosesWithSet | CountsAsShown},
        {kifu_regist_mc, ClosesWithSet | CountsAsShown},
        {kifu_top_mc, ClosesWithSet | CountsAsShown},
        {plan_field_mc, ClosesWithSet | CountsAsShown},
    };
    listen();

    btn_acount_mc = makeBtn(this, QStringLiteral("btn_acount_mc"), QStringLiteral("BtnAcountMc"));
    btn_top_mc = makeBtn(this, QStringLiteral("btn_top_mc"), QStringLiteral("BtnTopMc"));
    btn_game_close_mc = makeBtn(this, QStringLiteral("btn_game_close_mc"), QStringLiteral("BtnGameCloseMc"));
    btn_acount_mc->onPress([this] { mgr_btn_mc->acount(); });
    connect(btn_acount_mc, &Clip::changed, this, &Zavoni::acountNameChanged);
    btn_top_mc->onPress([this] { mgr_btn_mc->top(); });
    // Nothing is saved on the way out, but a tap beside the top control should not end the run.
    btn_game_close_mc->onPress([this] {
        confirm_mc->ask(ConfirmMc::Quit, [this] {
            emit quitRequested();
            if (platform_.quit)
                platform_.quit();
        });
    });
    setAcountLabel(QString::fromUtf8(ZavoniConst::NO_NAME));

    infoStrip_ = new WebStrip(QStringLiteral("info_strip"), this);
    adStrip_ = new WebStrip(QStringLiteral("ad_strip"), this);
    infoStrip_->setNavigationRule(
        [this](const QUrl &to) { return stripNavigation(infoStrip_, infoUrl, infoJumpFlg, &Zavoni::displayInfo, to); });
    adStrip_->setNavigationRule(
        [this](const QUrl &to) { return stripNavigation(adStrip_, url, adJumpFlg, &Zavoni::displayAdAfter, to); });
    // Every screen is made: the shelf finds their move lists.
    moveShelf_ = new MoveListShelf(this);

    // Start-up, in this order.
    platform_.offerwall->initialize(QString::fromUtf8(BuildSettings::OFFERWALL_ID), nullptr, OFFERWALL_MODE_PRODUCTION);
    top_page_mc->display();
    formatData();
    first();
}

Zavoni::~Zavoni() = default;

void Zavoni::listen() {
    // The top-page rule of the ranking answer: stored in any case, drawn only while the top
    // page has not been shown since the request went out. (The block release applies the rule
    // to its data too, in its handler; the relogin draws in any case.)
    connect(shellData_, &ShellData::rankingStored, ranking_list_mc, [this](int page) {
        if (!topDisplayFlg)
            ranking_list_mc->tell(page);
    });
    connect(shellData_, &ShellData::blocksReleased, user_info_mc, &UserInfoMc::tellBlockOpen);
    connect(shellData_, &ShellData::userReloaded, user_info_mc, &UserInfoMc::tellReload);
}

Btn *Zavoni::makeBtn(QObject *owner, const QString &memberName, const QString &className) {
    return ControlTable::make(owner, memberName, className, platform_.frames);
}

void Zavoni::first() {
    Stores &so = *platform_.stores;
    if (ZavoniUtil::getTutorialFlgFromSo(so) == QLatin1String(ZavoniConst::FLG_OFF)) {
        tutorial_mc->display();
    } else if (!ZavoniUtil::hasSessionKey(ZavoniUtil::getSessionKeyFromSo(so))) {
        login_form_mc->displayFirst();
        displayAdTop();
    } else {
        unDisplayWindowA();
        displayTop();
        login_form_mc->displayAutoLogin();
        mgr_connect_mc->autoLogin();
    }
    splashSpeed = ZavoniUtil::getSplashSpeedFromSo(so);
}

void Zavoni::displayTop() {
    displayAdTop();
    displayInfo();
    top_page_mc->display();
    topDisplayFlg = true;
}

void Zavoni::unDisplayWindowA() {
    for (const Window &w : windows_)
        if (w.rules & ClosesWithSet)
            w.screen->unDisplay();
}

void Zavoni::unDisplayWindowTop() {
    top_page_mc->unDisplay();
    unDisplayInfo();
}

void Zavoni::displayWindowTop() {
    top_page_mc->display();
}

QList<Screen *> Zavoni::shownScreens() const {
    QList<Screen *> out;
    for (const Window &w : windows_)
        if ((w.rules & CountsAsShown) && w.screen->displayFlg)
            out.append(w.screen);
    return out;
}

void Zavoni::settleWindows() {
    const QList<Screen *> shown = shownScreens();
    if (shown.isEmpty())
        displayTop();
    else if (shown == QList<Screen *>{top_page_mc} && !login_form_mc->displayFlg && !infoStrip_->attached())
        displayInfo();
}

void Zavoni::logout() {
    ZavoniUtil::setSessionKeyFromSo(*platform_.stores, QString());
    formatData();
    userKifu.clear();
    userKifuDetail.clear();
    unDisplayWindowA();
    setAcountLabel(QString::fromUtf8(ZavoniConst::NO_NAME));
    settleWindows();
}

bool Zavoni::isGuest() const {
    const QString name = userData.value(NAME);
    return name.contains(QString::fromUtf8(ZavoniConst::GUEST_NAME)) || name.toUcs4().size() < 3;
}

void Zavoni::exeUpClass(const QString &cls) {
    Stores &so = *platform_.stores;
    const int stored = ZavoniUtil::toInt(ZavoniUtil::getClassFromSo(so));
    if (stored > 0 && stored > ZavoniUtil::toInt(cls))
        effect_mc->setCode(ZavoniConst::EFFECT_CLASS_UP);
    ZavoniUtil::setClassFromSo(so, cls);
}

void Zavoni::onHelp() {
    if (help_mc->displayFlg) {
        help_mc->unDisplay();
        settleWindows();
    } else {
        help_mc->display();
    }
}

void Zavoni::onCoin() {
    coin_get_mc->display();
}

void Zavoni::displayReview() {
    review_mc->display();
}

void Zavoni::showEffect(int code, const QString &text) {
    if (code == ZavoniConst::EFFECT_VOTE_MAIN)
        effect_mc->voteText = text;
    effect_mc->setCode(code);
}

void Zavoni::wait(int ms, std::function<void()> callback) {
    wait_mc->wait(ms, std::move(callback));
}

void Zavoni::displayVoteShogiPage() {
    vote_shogi_page_mc->display();
}

void Zavoni::gameUnit(const QString &gameTypeId) {
    mgr_btn_mc->gameUnit(gameTypeId);
}

void Zavoni::openCommentList(const QString &gameTypeId, int userTurnCode) {
    game_detail_mc->unDisplay();
    comment_list_mc->display(gameTypeId, userTurnCode);
}

void Zavoni::openPlanComposer(const QString &gameTypeId, const QString &handCode) {
    plan_field_mc->display(gameTypeId, handCode);
}

void Zavoni::openCommentListAfterPlan(const QString &gameTypeId) {
    // The detail is not fetched here: its record is asked for when it next opens.
    game_detail_mc->gameTypeId = gameTypeId;
    openCommentList(gameTypeId, game_detail_mc->userTurnCode);
}

CommentDoor &Zavoni::comments() {
    return *comment_;
}

void Zavoni::confirmKifuImport(std::function<void()> yes) {
    confirm_mc->ask(ConfirmMc::ImportKifu, std::move(yes));
}

void Zavoni::sendStandardComment(int standardTypeId, const QString &text, int progress) {
    standard_->messages.standardComment(standardTypeId, text, progress);
}

void Zavoni::onRewardCoin() {
    const auto id = userData.constFind(QStringLiteral("userId"));
    if (id == userData.constEnd())
        openBrowser(QUrl(QString::fromUtf8(ZavoniConst::URL_GAME_FOR_COIN)));
    else if (platform_.offerwall->available())
        platform_.offerwall->open(*id, QString::fromLatin1(OFFERWALL_SCENARIO));
    else
        notice_mc->say(QString::fromUtf8(NOTICE_NO_OFFERWALL));
}

void Zavoni::setAcountLabel(const QString &name) {
    btn_acount_mc->setText(NAME_TXT, name);
}

QString Zavoni::acountNameTxt() const {
    return btn_acount_mc->text(NAME_TXT);
}

void Zavoni::showLoading(bool on) {
    // The user asked for something after returning to the top page: its answer is drawn.
    if (on)
        topDisplayFlg = false;
    loading_mc->gotoState(on ? 2 : 1);
}

void Zavoni::showEffect(int code) {
    effect_mc->setCode(code);
}

void Zavoni::showMarquee(const QString &text) {
    marquee_mc->setMarqueeTxt(text);
}

void Zavoni::offerLogin(bool relogin) {
    if (relogin)
        login_form_mc->displayRelogin();
    else
        login_form_mc->displayFirst();
}

void Zavoni::showNotice(const QString &text) {
    notice_mc->say(text);
}

bool Zavoni::keyPress(int key) {
    Screen *top = Screen::keyScreen(clips());
    return top && top->keyPress(key);
}

bool Zavoni::openBrowser(const QUrl &address) {
    if (platform_.browser->open(address))
        return true;
    notice_mc->say(QString::fromUtf8(NOTICE_NO_BROWSER));
    return false;
}

// ---- web strips -------------------------------------------------------------------

bool Zavoni::stripNavigation(WebStrip *strip, const QUrl &own, bool &jumpFlg, void (Zavoni::*reload)(),
                             const QUrl &to) {
    if (to == own || jumpFlg)
        return true;
    jumpFlg = true;
    openBrowser(to);
    (this->*reload)();
    Q_UNUSED(strip);
    return false;
}

void Zavoni::displayInfo() {
    infoJumpFlg = false;
    displayInfoAfter();
}

void Zavoni::displayInfoAfter() {
    infoStrip_->attach(QRectF(0, ZavoniConst::INFO_TOP, ZavoniConst::STAGE_WIDTH, ZavoniConst::INFO_HEIGHT));
    infoStrip_->load(infoUrl);
}

void Zavoni::unDisplayInfo() {
    infoStrip_->detach();
}

void Zavoni::displayAd() {
    adJumpFlg = false;
    displayAdAfter();
}

void Zavoni::displayAdTop() {
    displayAdAfter();
}

void Zavoni::displayAdAfter() {
    adStrip_->attach(QRectF(0, ZavoniConst::AD_TOP, ZavoniConst::STAGE_WIDTH, ZavoniConst::AD_HEIGHT));
    adStrip_->load(url);
}

void Zavoni::unDisplayAd() {
    adStrip_->detach();
}

// ---- user record and caches -------------------------------------------------------

bool Zavoni::loginFlg() const {
    return userData.value(LOGIN_FLG) == u"true";
}

void Zavoni::setLoginFlg(bool on) {
    userData.insert(LOGIN_FLG, on ? QStringLiteral("true") : QStringLiteral("false"));
}

void Zavoni::formatData() {
    formatUserData();
}

void Zavoni::formatUserData() {
    setLoginFlg(false);
    for (const UserField &f : USER_FIELDS)
        if (f.reset)
            userData.insert(QString::fromLatin1(f.key), QString::fromUtf8(f.reset));
    userData.insert(QStringLiteral("sessionKey"), ZavoniUtil::getSessionKeyFromSo(*platform_.stores));
}

void Zavoni::formatConnectData() {
    cacheTime = ZavoniUtil::getMinite(*platform_.clock);
    clearExpiringCaches();
    shellData_->clearExpiring();
    vote_->data->clearExpiring();
    writeFlg = false;
}

void Zavoni::exeCacheClear() {
    if (ZavoniUtil::isCacheClearTime(*platform_.clock, cacheTime))
        formatConnectData();
}

void Zavoni::exeCacheClearForComment() {
    if (ZavoniUtil::isCacheClearTimeForComment(*platform_.clock, cacheTime)) {
        commentListData.clear();
        writeFlg = false;
    }
}

QVariantMap Zavoni::fields() const {
    return {
        {QStringLiteral("topDisplayFlg"), topDisplayFlg},
        {QStringLiteral("watchGameListCode"), watchGameListCode},
        {QStringLiteral("blockReleasable"), blockReleasable},
        {QStringLiteral("splashSpeed"), splashSpeed},
        {QStringLiteral("infoJumpFlg"), infoJumpFlg},
        {QStringLiteral("adJumpFlg"), adJumpFlg},
        {QStringLiteral("cacheTime"), cacheTime},
        {QStringLiteral("writeFlg"), writeFlg},
        {QStringLiteral("loginFlg"), loginFlg()},
        {QStringLiteral("name"), userData.value(NAME)},
        {QStringLiteral("infoStrip"), infoStrip_->attached()},
        {QStringLiteral("adStrip"), adStrip_->attached()},
    };
}

QVariantList Zavoni::views() const {
    // A screen's view is named after its class without "Mc", in the QML module of its room.
    static const QStringList rooms = {QStringLiteral("Shell"),    QStringLiteral("Vote"), QStringLiteral("Comment"),
                                      QStringLiteral("Standard"), QStringLiteral("Kifu"), QStringLiteral("Board")};
    QVariantList out;
    for (Clip *c : clips()) {
        if (!qobject_cast<Screen *>(c))
            continue;
        QString file = c->systemClass();
        if (file.endsWith(QLatin1String("Mc")))
            file.chop(2);
        for (const QString &room : rooms) {
            const QString path = QStringLiteral(":/Zavoni/%1/%2.qml").arg(room, file);
            if (QFile::exists(path)) {
                out.append(QVariantMap{{QStringLiteral("mc"), QVariant::fromValue<QObject *>(c)},
                                       {QStringLiteral("url"), QStringLiteral("qrc") + path}});
                break;
            }
        }
    }
    return out;
}
