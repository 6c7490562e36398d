// board-gallery OUT_DIR: draws a handful of board states through the real board view
// offscreen and writes one PNG each (board-*.png).
#include "board/BoardLayout.h"
#include "board/MoveInput.h"
#include "board/ShogiBoard.h"
#include "core/Btn.h"
#include "core/ControlTable.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(Zavoni_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_BoardPlugin)

namespace {
Btn *makeBtn(QObject *owner, const QString &name, const QString &cls) {
    return ControlTable::make(owner, name, cls, nullptr);
}

QString play(const QStringList &moves) {
    QString csv = QString::fromLatin1(ZavoniConst::DEFAULT_CSV);
    for (int i = 0; i < moves.size(); ++i)
        csv =
            ZavoniUtil::getCsv(csv, moves[i], i % 2 == 0 ? ZavoniConst::TURN_CODE_SENTE : ZavoniConst::TURN_CODE_GOTE);
    return csv;
}

// A middle game: bishops exchanged, a dragon for sente, a tokin for gote, pawns in hand.
QString middleGame() {
    return play({QStringLiteral("77760"), QStringLiteral("33340"), QStringLiteral("88221"), QStringLiteral("31220"),
                 QStringLiteral("27260"), QStringLiteral("83840"), QStringLiteral("26250"), QStringLiteral("84850"),
                 QStringLiteral("25240"), QStringLiteral("23240"), QStringLiteral("28240"), QStringLiteral("85860"),
                 QStringLiteral("24231"), QStringLiteral("86871")});
}

const char *SCENE = R"(
import QtQuick
import Zavoni.Core
import Zavoni.Board
Item {
    id: stage
    required property Clip mc
    width: 480; height: 820
    Rectangle { anchors.fill: parent; color: Theme.paper }
    Board { mc: stage.mc }
}
)";

struct Scene {
    Clip screen{nullptr, QStringLiteral("board_screen_mc")};
    ShogiBoard *board;
    std::unique_ptr<MoveInput> input;
    Scene(int whichCode, ShogiBoard::Marker marker, bool takesMoves, bool vote) {
        board = new ShogiBoard(
            &screen, whichCode, marker, takesMoves ? ShogiBoard::Picture::Shogiban : ShogiBoard::Picture::Display,
            whichCode == BoardLayout::WHICH_CODE_USERKIFU_IN ? QStringLiteral("gmxTxt") : QStringLiteral("gmTxt"));
        if (takesMoves)
            input = std::make_unique<MoveInput>(
                *board, vote ? MoveInput::TapMapping::Vote : MoveInput::TapMapping::Play, makeBtn);
    }
    ~Scene() { input.reset(); }
};

bool render(QQmlEngine &engine, Scene &scene, const QString &file) {
    QQmlComponent component(&engine);
    component.setData(SCENE, QUrl(QStringLiteral("qrc:/board-gallery/Scene.qml")));
    if (!component.isReady()) {
        std::fprintf(stderr, "board-gallery: %s\n", qPrintable(component.errorString()));
        return false;
    }
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({{QStringLiteral("mc"), QVariant::fromValue<QObject *>(&scene.screen)}}));
    auto *item = qobject_cast<QQuickItem *>(root.get());
    if (!item) {
        std::fprintf(stderr, "board-gallery: %s\n", qPrintable(component.errorString()));
        return false;
    }
    QQuickWindow window;
    window.resize(480, 820);
    item->setParentItem(window.contentItem());
    window.show();
    QCoreApplication::processEvents();
    const QImage image = window.grabWindow();
    item->setParentItem(nullptr);
    if (image.isNull() || !image.save(file)) {
        std::fprintf(stderr, "board-gallery: could not save %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}
} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("out/gallery");
    QDir().mkpath(out);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    using M = ShogiBoard::Marker;
    const QString D = QString::fromLatin1(ZavoniConst::DEFAULT_CSV);
    bool ok = true;
    const auto shot = [&](const QString &name, int whichCode, M marker, bool takesMoves, bool vote,
                          const std::function<void(Scene &)> &set) {
        Scene s(whichCode, marker, takesMoves, vote);
        set(s);
        ok = render(engine, s, out + u'/' + name) && ok;
    };

    shot(QStringLiteral("board-initial.png"), BoardLayout::WHICH_CODE_VOTE, M::Vote, true, true, [&](Scene &s) {
        s.board->placeKoma(D);
        s.input->formatKomaAction(1, ZavoniConst::TURN_CODE_SENTE);
    });
    shot(QStringLiteral("board-middle.png"), BoardLayout::WHICH_CODE_DETAIL, M::Detail, false, false, [&](Scene &s) {
        s.board->placeKoma(middleGame());
        s.board->selection_mc->place(QStringLiteral("86871"));
    });
    shot(QStringLiteral("board-selected.png"), BoardLayout::WHICH_CODE_VOTE, M::Vote, true, true, [&](Scene &s) {
        s.board->placeKoma(play({QStringLiteral("77760"), QStringLiteral("33340")}));
        s.board->selection_mc->place(QStringLiteral("33340"));
        s.input->formatKomaAction(1, ZavoniConst::TURN_CODE_SENTE);
        s.board->koma(38)->tap(0, 0); // the bishop on 8八
    });
    shot(QStringLiteral("board-selected-hand.png"), BoardLayout::WHICH_CODE_USERKIFU_IN, M::Regist, true, false,
         [&](Scene &s) {
             s.board->placeKoma(middleGame());
             s.board->selection_mc->place(QStringLiteral("86871"));
             s.input->formatKomaAction(1, ZavoniConst::TURN_CODE_SENTE);
             s.board->koma(37)->tap(0, 0); // sente's bishop in hand
         });
    shot(QStringLiteral("board-prompt-target-ranks-1-4.png"), BoardLayout::WHICH_CODE_VOTE, M::Vote, true, true,
         [&](Scene &s) {
             s.board->placeKoma(play({QStringLiteral("77760"), QStringLiteral("33340")}));
             s.input->formatKomaAction(1, ZavoniConst::TURN_CODE_SENTE);
             s.board->koma(38)->tap(0, 0);
             s.input->sign(3, 3)->tap(0, 0); // 8八 to 3三: in the zone, asked
         });
    shot(QStringLiteral("board-prompt-target-ranks-5-9.png"), BoardLayout::WHICH_CODE_GAMEPLAY, M::GamePlay, true,
         false, [&](Scene &s) {
             s.board->placeKoma(play({QStringLiteral("77760"), QStringLiteral("33340"), QStringLiteral("27260")}));
             s.input->formatKomaAction(1, ZavoniConst::TURN_CODE_GOTE);
             s.board->koma(37)->tap(0, 0);
             s.board->koma(38)->tap(0, 0); // 2二 takes on 8八: asked
         });
    return ok ? 0 : 1;
}
