#pragma once
#include "ShellScreen.h"
#include "core/Record.h"

class Btn;

// One row of a ranking: state 1 an ordinary row, 2 the user's own row, 3 empty.
class RankingUnitMc : public Clip {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
public:
    enum Look { Ordinary = 1, Mine = 2, Empty = 3 };
    Q_ENUM(Look)
    RankingUnitMc(QObject *parent, const QString &memberName, const QString &className);
    void tell(const Record *row);
    void format() { gotoState(3); }
    QString systemClass() const override { return className_; }

private:
    QString className_;
};

// The rate and win-count rankings, ten rows a page. States 1 hidden, 2 the rate
// ranking, 3 the win-count ranking.
class RankingListMc : public ShellScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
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
    QVariantMap fields() const override;

private:
    Rows &cache();
    void paging();

    QList<RankingUnitMc *> rateUnits_;
    QList<RankingUnitMc *> winUnits_;
    Btn *back_;
    Btn *next_;
};
