#pragma once
#include <QObject>
#include <QString>

class Zavoni;

// The navigation manager: the operations of the header controls and the login form.
class MgrBtnMc : public QObject {
    Q_OBJECT
public:
    explicit MgrBtnMc(Zavoni *app);

    void top();
    void acount();
    void gameUnit(const QString &gameTypeId);
    void tutorialFocus();
    // The tutorial's end, by its last page or by its skip control: it is not shown again at start.
    void endTutorial();

    void guestLogin();
    void newLogin();
    void yesLogin();
    void noLogin();
    void changeAcount();
    void logout();
    void userChange();

    enum class Check { Pass, Error1, Error2 };
    // The rules for a typed name and password (lengths count characters).
    static Check checkAcount(const QString &name, const QString &password);

private:
    Zavoni *app;
};
