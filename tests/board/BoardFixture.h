#pragma once
// A board screen reduced to what the board needs: a screen clip with its position view and,
// for the boards that take moves, the move-input controller.
#include "board/BoardLayout.h"
#include "board/MoveInput.h"
#include "board/ShogiBoard.h"
#include "core/Btn.h"
#include "core/ControlTable.h"
#include "core/ZavoniConst.h"
#include "core/ZavoniUtil.h"

#include <QStringList>
#include <initializer_list>
#include <memory>
#include <utility>

namespace board_test {

inline const QString DEFAULT = QString::fromLatin1(ZavoniConst::DEFAULT_CSV);

// The position with some pieces changed: {number, state}.
inline QString with(const QString &csv, std::initializer_list<std::pair<int, const char *>> changes) {
    QStringList f = csv.split(u'_').mid(0, 40);
    for (const auto &[n, s] : changes)
        f[n - 1] = QString::fromLatin1(s);
    return f.join(u'_');
}

// Both kings on their home squares and every other piece in gote's hand, with some pieces
// placed: a nearly empty board to try one piece on.
inline QString sparse(std::initializer_list<std::pair<int, const char *>> changes) {
    QStringList f;
    for (int n = 1; n <= 40; ++n)
        f << QStringLiteral("0%1").arg(ZavoniUtil::getKomaKindFromKomaNumber(n)) + QStringLiteral("11");
    f[38] = QStringLiteral("5111");
    f[39] = QStringLiteral("5901");
    return with(f.join(u'_'), changes);
}

inline Btn *makeBtn(QObject *owner, const QString &name, const QString &cls) {
    return ControlTable::make(owner, name, cls, nullptr);
}

struct Screen {
    Clip screen{nullptr, QStringLiteral("board_screen_mc")};
    ShogiBoard *board;
    Screen(int whichCode, ShogiBoard::Marker marker, ShogiBoard::Picture picture,
           const QString &gotePrefix = QStringLiteral("gmTxt"))
        : board(new ShogiBoard(&screen, whichCode, marker, picture, gotePrefix)) {}
};

// A board that takes moves: the vote field's set-up, or the record entry's.
struct InputScreen : Screen {
    std::unique_ptr<MoveInput> input;
    QStringList decided; // move codes handed to the continuation
    explicit InputScreen(bool vote = true)
        : Screen(vote ? BoardLayout::WHICH_CODE_VOTE : BoardLayout::WHICH_CODE_USERKIFU_IN,
                 vote ? ShogiBoard::Marker::Vote : ShogiBoard::Marker::Regist,
                 vote ? ShogiBoard::Picture::Shogiban : ShogiBoard::Picture::ForGame,
                 vote ? QStringLiteral("gmTxt") : QStringLiteral("gmxTxt")),
          input(std::make_unique<MoveInput>(*board, vote ? MoveInput::TapMapping::Vote : MoveInput::TapMapping::Play,
                                            makeBtn)) {
        input->onProgressDecide = [this] { decided << input->progressXyxyn; };
    }
    ~InputScreen() { input.reset(); }
    void open(const QString &csv, int turnCode) {
        board->placeKoma(csv);
        board->selection_mc->lockFlg = false;
        input->formatKomaAction(1, turnCode);
    }
    KomaMc *km(int n) const { return board->koma(n); }
};

} // namespace board_test
