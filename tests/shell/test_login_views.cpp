#include "TestApp.h"
#include "core/ZavoniConst.h"
#include "shell/EffectMc.h"
#include "shell/LoginFormMc.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <functional>

Q_IMPORT_QML_PLUGIN(Zavoni_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_ShellPlugin)

// The views of the effect overlay and the login form, loaded offscreen over a client of
// fakes: what they draw, and that touches and typing reach the clips.
namespace {
struct View {
    View(TestApp &t, QObject *mc, const char *file) {
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        view.setInitialProperties(
            {{"mc", QVariant::fromValue(mc)}, {"app", QVariant::fromValue<QObject *>(t.app.get())}});
        view.setColor(Qt::white);
        view.resize(480, 820);
        view.setSource(QUrl(QStringLiteral("qrc:/Zavoni/Shell/") + QLatin1String(file)));
        view.show();
    }
    bool ready() const { return view.status() == QQuickView::Ready && view.rootObject(); }
    QImage grab() {
        QCoreApplication::processEvents();
        return view.grabWindow();
    }
    // The TextInputs of the view, in the order they were declared (in the item tree: a part
    // made when first shown is no QObject child of the view).
    QList<QQuickItem *> inputs() const {
        QList<QQuickItem *> out;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (QByteArray(item->metaObject()->className()).startsWith("QQuickTextInput"))
                out.append(item);
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(view.rootObject());
        return out;
    }
    QQuickView view;
};

// Rendered pictures are kept for looking at when a folder is named.
void keep(const QImage &image, const QString &name) {
    const QString dir = qEnvironmentVariable("ZAVONI_VIEW_OUT");
    if (!dir.isEmpty() && QDir().mkpath(dir))
        image.save(dir + u'/' + name + QStringLiteral(".png"));
}
} // namespace

class TestLoginViews : public QObject {
    Q_OBJECT
private slots:
    void everyNoticeIsDrawnAndGoesAway() {
        TestApp t({{"tutorial_flg", "1"}});
        View v(t, t->effect_mc, "Effect.qml");
        QVERIFY2(v.ready(), "Effect.qml did not load");
        const QImage blank = v.grab();
        for (int code = ZavoniConst::EFFECT_LOGIN; code <= ZavoniConst::EFFECT_ALLGIVEUP; ++code) {
            t->effect_mc->setCode(code);
            t->effect_mc->voteText = QString::fromUtf8("▲７六歩");
            t.device.time.frames(16);
            const QImage shown = v.grab();
            keep(shown, QStringLiteral("effect-%1").arg(code, 2, 10, QLatin1Char('0')));
            QVERIFY2(shown != blank, qPrintable(QStringLiteral("code %1 draws nothing").arg(code)));
            // Whether it ends by itself or stays, nothing of it is left on the stage later.
            t.device.time.frames(EffectMc::STAY_ANIMATION_FRAMES + 50);
            QVERIFY2(v.grab() == blank, qPrintable(QStringLiteral("code %1 is still drawn").arg(code)));
        }
    }

    void passwordFieldHidesWhatIsTyped() {
        TestApp t({{"tutorial_flg", "1"}});
        View v(t, t->login_form_mc, "LoginForm.qml");
        QVERIFY2(v.ready(), "LoginForm.qml did not load");
        QCOMPARE(t->login_form_mc->state(), int(LoginFormMc::FIRST));
        const QList<QQuickItem *> inputs = v.inputs();
        QCOMPARE(inputs.size(), 2);
        QQuickItem *name = inputs[0];
        QQuickItem *password = inputs[1];
        const int hints = Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhHiddenText;
        QCOMPARE(password->property("echoMode").toInt(), 2); // TextInput.Password
        QCOMPARE(password->property("inputMethodHints").toInt() & hints, hints);
        QCOMPARE(name->property("echoMode").toInt(), 0);
        QCOMPARE(name->property("inputMethodHints").toInt() & Qt::ImhSensitiveData, 0);

        // Typing reaches the form's fields.
        name->forceActiveFocus();
        for (const char c : QByteArray("taro"))
            QTest::keyClick(&v.view, c);
        password->forceActiveFocus();
        for (const char c : QByteArray("pa55"))
            QTest::keyClick(&v.view, c);
        QCOMPARE(t->login_form_mc->nameTxt(), QStringLiteral("taro"));
        QCOMPARE(t->login_form_mc->passwordTxt(), QStringLiteral("pa55"));
        QCOMPARE(password->property("displayText").toString().contains("pa55"), false);
        keep(v.grab(), QStringLiteral("login-typed"));

        // The form filling its fields from the temporary copy shows in the inputs.
        t->login_form_mc->username = QString::fromUtf8("山田");
        t->login_form_mc->displayLoginError1();
        QCOMPARE(name->property("text").toString(), QString::fromUtf8("山田"));
    }

    // The change form reads differently for a guest, who registers the account and is warned
    // about a logout, and for a registered user, who renames it.
    void theChangeFormFitsWhoIsAsking_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("guest");
        QTest::newRow("guest") << QByteArray("%25E3%2582%25B2%25E3%2582%25B9%25E3%2583%2588123") << true;
        QTest::newRow("registered") << QByteArray("taro") << false;
    }
    void theChangeFormFitsWhoIsAsking() {
        QFETCH(QByteArray, name);
        QFETCH(bool, guest);
        TestApp t({{"tutorial_flg", "1"}});
        QVERIFY(t.press("login_form_mc/btn_guest_login_mc"));
        QVERIFY(t.device.http.answer("name=" + name + "&key=k1&lb=0"));
        View v(t, t->login_form_mc, "LoginForm.qml");
        QVERIFY(v.ready());
        t->login_form_mc->displayChange();
        QCoreApplication::processEvents();
        // What is drawn: the visual tree, controls made late included.
        QString shown;
        QList<QQuickItem *> todo = {v.view.rootObject()};
        while (!todo.isEmpty()) {
            const QQuickItem *i = todo.takeLast();
            if (!i->isVisible())
                continue;
            shown += i->property("text").toString() + i->property("label").toString() + u'\n';
            todo.append(i->childItems());
        }
        QCOMPARE(shown.contains(QString::fromUtf8("名前とパスワードの登録")), guest);
        QCOMPARE(shown.contains(QString::fromUtf8("二度と戻れません")), guest);
        QCOMPARE(shown.contains(QString::fromUtf8("登録する")), guest);
        QCOMPARE(shown.contains(QString::fromUtf8("名前とパスワードの変更")), !guest);
        QCOMPARE(shown.contains(QString::fromUtf8("変更する")), !guest);
    }

    void aTouchAtAControlActsThere() {
        TestApp t({{"tutorial_flg", "1"}});
        View v(t, t->login_form_mc, "LoginForm.qml");
        QVERIFY(v.ready());
        QVERIFY(QTest::qWaitForWindowExposed(&v.view));
        // The guest control of the first state, pressed at its middle.
        QTest::mousePress(&v.view, Qt::LeftButton, {}, QPoint(240, 568));
        QCOMPARE(t.device.http.posts.size(), 1);
        QCOMPARE(t.device.http.posts[0].url.path(), QStringLiteral("/logins/guestLogin"));
        QTest::mouseRelease(&v.view, Qt::LeftButton, {}, QPoint(240, 568));

        // In the question state the place of the login control holds the yes control.
        t->login_form_mc->displayYesNo();
        QTest::mousePress(&v.view, Qt::LeftButton, {}, QPoint(240, 464));
        QCOMPARE(t.device.http.posts.size(), 2);
        QCOMPARE(t.device.http.posts[1].url.path(), QStringLiteral("/logins/yesLogin"));
    }
};

QTEST_MAIN(TestLoginViews)
#include "test_login_views.moc"
