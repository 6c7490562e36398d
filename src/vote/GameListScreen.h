#pragma once
#include "GameUnitMc.h"
#include "VoteScreen.h"
#include "core/Btn.h"
#include "core/Paging.h"
#include "core/Record.h"

// The page label of a list: the page shown and the number of pages.
class PageGameListMc : public Clip {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the game lists")
    Q_PROPERTY(QString pageTxt READ pageTxt NOTIFY changed FINAL)
    Q_PROPERTY(QString pagemaxTxt READ pagemaxTxt NOTIFY changed FINAL)
public:
    PageGameListMc(QObject *parent, const QString &memberName);
    void set(int page, int pagemax);
    QString pageTxt() const { return text(QStringLiteral("pageTxt")); }
    QString pagemaxTxt() const { return text(QStringLiteral("pagemaxTxt")); }
    QString systemClass() const override { return QStringLiteral("PageGameListMc"); }
};

// What the three game lists share: eight rows a page from one list cache, the page label,
// paging with its disabled ends, and the small back control. The lists differ in their
// cache, their message and the test that tells a missing page.
class GameListScreen : public VoteScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the vote room")
    Q_PROPERTY(bool touchInput READ touchInput CONSTANT FINAL)
    Q_PROPERTY(PageGameListMc *page_mc MEMBER page_mc CONSTANT FINAL)
    Q_PROPERTY(QQmlListProperty<GameUnitMc> units READ units CONSTANT FINAL)
    Q_PROPERTY(Paging *paging MEMBER paging CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_game_list_back_mc MEMBER btn_game_list_back_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_game_list_next_mc MEMBER btn_game_list_next_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_back_mini_mc MEMBER btn_back_mini_mc CONSTANT FINAL)
public:
    static constexpr int ROWS = 8;

    GameListScreen(Application *app, VoteRoom *room, QObject *parent, const QString &memberName);

    // Opens the list on `page`, from the cache or from the server.
    void display() override;
    // Draws page `p` from the cache; a page whose first slot is missing draws nothing.
    void tell(int p);
    void miniBack();

    GameUnitMc *unit(int i) const { return units_.value(i - 1); }
    QQmlListProperty<GameUnitMc> units() { return readOnlyList(this, &units_); }
    PageGameListMc *page_mc;
    Paging *paging;
    bool touchInput() const;
    QVariantMap fields() const override;

protected:
    virtual Rows &cache() = 0;
    // Whether the page starting at `slot` must come from the server.
    virtual bool mustFetch(int slot) = 0;
    virtual void fetch(int page) = 0;
    // The number of pages once the page starting at `slot` is in the cache.
    virtual int pagesOf(int slot) = 0;

private:
    // The controls the views draw; made once in the constructor.
    Btn *btn_game_list_back_mc;
    Btn *btn_game_list_next_mc;
    Btn *btn_back_mini_mc;
    QList<GameUnitMc *> units_;
};
