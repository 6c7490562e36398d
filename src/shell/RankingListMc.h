#pragma once
#include "ShellScreen.h"
#include "core/Btn.h"
#include "core/Record.h"

// One row of a ranking: state 1 an ordinary row, 2 the user's own row, 3 empty.
class RankingUnitMc : public Clip {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
    Q_PROPERTY(QString rankTxt READ rankTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString nameTxt READ nameTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString pointTxt READ pointTxt NOTIFY changed FINAL)
public:
    enum Look { Ordinary = 1, Mine = 2, Empty = 3 };
    Q_ENUM(Look)
    RankingUnitMc(QObject *parent, const QString &memberName, const QString &className);
    void tell(const Record *row);
    void format() { gotoState(3); }
    QString systemClass() const override { return className_; }
    QString rankTxt() const { return text(QStringLiteral("rankTxt")); }
    QString nameTxt() const { return text(QStringLiteral("nameTxt")); }
    QString pointTxt() const { return text(QStringLiteral("pointTxt")); }

private:
    QString className_;
};

// The rate and win-count rankings, ten rows a page. States 1 hidden, 2 the rate
// ranking, 3 the win-count ranking.
class RankingListMc : public ShellScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
    Q_PROPERTY(QString dataTxt READ dataTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString pageTxt READ pageTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString pagemaxTxt READ pagemaxTxt NOTIFY changed FINAL)
    // The ten rows of each ranking, first row first.
    Q_PROPERTY(QQmlListProperty<RankingUnitMc> rateUnits READ rateUnits CONSTANT FINAL)
    Q_PROPERTY(QQmlListProperty<RankingUnitMc> winUnits READ winUnits CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_game_list_back_mc MEMBER back_ CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_game_list_next_mc MEMBER next_ CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_rate_ranking_mc MEMBER btn_rate_ranking_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_win_count_ranking_mc MEMBER btn_win_count_ranking_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_mine_round_mc MEMBER btn_mine_round_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_back_mini_mc MEMBER btn_back_mini_mc CONSTANT FINAL)
public:
    enum Look { Rate = 2, WinCount = 3 };
    Q_ENUM(Look)
    static constexpr int RANK_CODE_RATE = 1;
    static constexpr int RANK_CODE_WIN = 2;
    static constexpr int ROWS = 10;

    RankingListMc(Zavoni *app, QObject *parent);
    void display() override { display(rankCode); }
    void display(int code);
    // Draws page `pg` from the ranking caches once its answer has arrived.
    void tell(int pg);

    void next();
    void back();
    void rateRanking();
    void winRanking();
    void mineRound();
    void miniBack();

    int rankCode = RANK_CODE_RATE;
    int page = 1;
    int pagemax = 1;
    int minePage = 1;

    RankingUnitMc *unit(int code, int i) const;
    QQmlListProperty<RankingUnitMc> rateUnits() { return readOnlyList(this, &rateUnits_); }
    QQmlListProperty<RankingUnitMc> winUnits() { return readOnlyList(this, &winUnits_); }
    QString dataTxt() const { return text(QStringLiteral("dataTxt")); }
    QString pageTxt() const { return text(QStringLiteral("pageTxt")); }
    QString pagemaxTxt() const { return text(QStringLiteral("pagemaxTxt")); }
    QVariantMap fields() const override;

private:
    Rows &cache();
    void paging();

    QList<RankingUnitMc *> rateUnits_;
    QList<RankingUnitMc *> winUnits_;
    Btn *back_;
    Btn *next_;
    Btn *btn_rate_ranking_mc;
    Btn *btn_win_count_ranking_mc;
    Btn *btn_mine_round_mc;
    Btn *btn_back_mini_mc;
};
