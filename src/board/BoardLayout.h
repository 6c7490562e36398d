#pragma once
// Where the board pictures stand on each screen and how a tap on them maps to a square, and
// the digit pictures of counts: screen matters that the position library knows nothing of.

#include <array>

struct BoardLayout {
    // ---- layout codes -------------------------------------------------------------------
    static constexpr int WHICH_CODE_DETAIL = 1;
    static constexpr int WHICH_CODE_VOTE = 2;
    static constexpr int WHICH_CODE_COMMENT = 3;
    static constexpr int WHICH_CODE_PLAY = 4;
    static constexpr int WHICH_CODE_DESCRIPTION = 5;
    static constexpr int WHICH_CODE_STANDARD = 6;
    static constexpr int WHICH_CODE_GAMEPLAY = 7;
    static constexpr int WHICH_CODE_USERKIFU = 8;
    static constexpr int WHICH_CODE_USERKIFU_IN = 9;
    static constexpr int WHICH_CODE_PLANPLAY = 10;
    static constexpr int WHICH_CODE_PLANIN = 11;

    // ---- tap to square ------------------------------------------------------------------
    static constexpr double MX_VOTE = 397.05;
    static constexpr double MY_VOTE = 91.7;
    static constexpr double MDX_VOTE = 46.5;
    static constexpr double MDY_VOTE = 46.5;
    static constexpr double MX_PLAY = 417.95;
    static constexpr double MY_PLAY = 39.3;
    static constexpr double MDX_PLAY = 51.35;
    static constexpr double MDY_PLAY = 51.25;

    // ---- layouts: the columns of the layout table by layout code ------------------------
    static double getKomaXStart(int whichCode);
    static double getKomaYStart(int whichCode);
    static double getKomaDx(int whichCode);
    static double getKomaDy(int whichCode);
    static double getKomadaiSente(int whichCode);
    static double getKomadaiGote(int whichCode);

    // ---- tap on a board picture to file and rank (may fall outside 1 to 9) -------------
    static int getBanXVote(double px);
    static int getBanYVote(double py);
    static int getBanXPlay(double px);
    static int getBanYPlay(double py);

    // Picture numbers of four digit images: [1] ones ... [4] thousands; [0] unused. A digit
    // image n + 2 shows n; 12 is blank. Counts above 9999 show 9999, below 0 show 0.
    static std::array<int, 5> getDesignNumberList(int n);
};
