#pragma once
#include "KifuScreen.h"
#include "core/Record.h"

#include "core/Btn.h"
class KifuTopMc;

// One row of the record list: number, title and number of moves of one record.
class KifuUnitMc : public Clip {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the record list")
    Q_PROPERTY(bool displayFlg READ isDisplayed NOTIFY changed FINAL)
    Q_PROPERTY(QString idTxt READ idTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString titleTxt READ titleTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString movesTxt READ movesTxt NOTIFY changed FINAL)
public:
    enum Look { Blank = 1, Shown = 2 };
    Q_ENUM(Look)
    KifuUnitMc(KifuTopMc *list, const QString &memberName);

    // Shows the entry of record `n`; an entry without a record number (or none) blanks the row.
    void tell(int n, const Record *entry);
    bool tap(qreal x, qreal y) override;
    QString systemClass() const override { return QStringLiteral("KifuUnitMc"); }
    QVariantMap fields() const override;

    int userKifuId = 0;
    int moves = 0;
    bool displayFlg = false;
    bool isDisplayed() const { return displayFlg; }
    QString idTxt() const { return text(QStringLiteral("idTxt")); }
    QString titleTxt() const { return text(QStringLiteral("titleTxt")); }
    QString movesTxt() const { return text(QStringLiteral("movesTxt")); }

private:
    KifuTopMc *list_;
};

// The add confirmation: the coin confirmation, or the notice that the coins fall short.
class AddConfirmMc : public KifuScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the record list")
    Q_PROPERTY(Btn *btn_yes_mc MEMBER btn_yes_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_no_mc MEMBER btn_no_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_close_mini_mc MEMBER btn_close_mini_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_coin_mc MEMBER btn_coin_mc CONSTANT FINAL)
public:
    enum Look { Hidden = 1, UseCoins = 2, NotEnoughCoins = 3 };
    Q_ENUM(Look)
    AddConfirmMc(Application *app, KifuRoom *room, KifuTopMc *list);

    using Screen::display;
    void display(int look);
    void unDisplay() override;
    void yes();

private:
    KifuTopMc *list_;
    // The controls the view draws; made once in the constructor.
    Btn *btn_yes_mc;
    Btn *btn_no_mc;
    Btn *btn_close_mini_mc;
    Btn *btn_coin_mc;
};

// The user's records, eight a page, from the `userKifu` cache; adding a record, paging and
// the reload that empties the cache.
class KifuTopMc : public KifuScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the record room")
    Q_PROPERTY(bool touchInput READ touchInput CONSTANT FINAL)
    Q_PROPERTY(AddConfirmMc *add_confirm_mc MEMBER add_confirm_mc CONSTANT FINAL)
    Q_PROPERTY(Clip *page_mc MEMBER page_mc CONSTANT FINAL)
    Q_PROPERTY(Clip *hint_mc MEMBER hint_mc CONSTANT FINAL)
    Q_PROPERTY(Clip *kept_mc MEMBER kept_mc CONSTANT FINAL)
    Q_PROPERTY(QQmlListProperty<KifuUnitMc> units READ units CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_back_mini_mc MEMBER btn_back_mini_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_add_kifu_mc MEMBER btn_add_kifu_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_reload_mc MEMBER btn_reload_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_kifu_back_mc MEMBER back_ CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_kifu_next_mc MEMBER next_ CONSTANT FINAL)
    // The texts of the page line and the kept notice, which live on their own clips.
    Q_PROPERTY(QString pageTxt READ pageTxt NOTIFY textsShown FINAL)
    Q_PROPERTY(QString pagemaxTxt READ pagemaxTxt NOTIFY textsShown FINAL)
    Q_PROPERTY(QString keptTxt READ keptTxt NOTIFY textsShown FINAL)
public:
    static constexpr int ROWS = 8;
    // The records a user adds before each new one costs coins.
    static constexpr int FREE_KIFU = 10;

    KifuTopMc(Application *app, KifuRoom *room, QObject *parent);

    // From the top page: page 1, and the add hint until the add control was used once.
    void display() override;
    // The current page from the cache, or from the server when its first record is missing.
    void displayList();
    void tell();
    // Shows or hides the notice of the kept moves.
    void tellKept();
    void onUnit(int n);
    void addKifu();
    void onYes();
    void onCoin();
    void detailReload();
    void next();
    void back();
    void miniBack();

    int page = 1;
    int maxpage = 1;
    // Set while an add request is out: a second press would add (and charge) twice.
    bool addRequestFlg = false;

    // The press that closes the confirmation goes on to the rows beneath it; until the next
    // frame no row opens.
    void guardRows();
    bool rowsGuarded() const { return rowsGuarded_; }

    KifuUnitMc *unit(int i) const { return units_.value(i - 1); }
    AddConfirmMc *add_confirm_mc;
    Clip *page_mc;
    Clip *hint_mc;
    // The notice that moves of an earlier run were kept and wait for a save (keptTxt).
    Clip *kept_mc;
    bool touchInput() const;
    QVariantMap fields() const override;
    QQmlListProperty<KifuUnitMc> units() { return readOnlyList(this, &units_); }
    QString pageTxt() const { return page_mc->text(QStringLiteral("pageTxt")); }
    QString pagemaxTxt() const { return page_mc->text(QStringLiteral("pagemaxTxt")); }
    QString keptTxt() const { return kept_mc->text(QStringLiteral("keptTxt")); }

signals:
    void textsShown();

private:
    QList<KifuUnitMc *> units_;
    bool rowsGuarded_ = false;
    QMetaObject::Connection guardConn_;
    Btn *back_;
    Btn *next_;
    Btn *btn_back_mini_mc;
    Btn *btn_add_kifu_mc;
    Btn *btn_reload_mc;
};
