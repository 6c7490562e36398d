#pragma once
// The shogi constants shared by the client and the reference server: turn codes,
// promotion digits, piece kinds and the initial position.

struct ShogiConst {
    // ---- turns (the wire's; the position code works with Side, Types.h) --------------------
    static constexpr int TURN_CODE_MISANKA = 0;
    static constexpr int TURN_CODE_SENTE = 1;
    static constexpr int TURN_CODE_GOTE = 2;

    // ---- promotion ----------------------------------------------------------------------
    static constexpr const char *NARI_FUNARI = "1";
    static constexpr const char *NARI_NARI = "2";
    static constexpr const char *ACTION_FUNARI = "0";
    static constexpr const char *ACTION_NARI = "1";

    // ---- pieces -------------------------------------------------------------------------
    static constexpr int KOMA_COUNT = 40;
    static constexpr int KOMA_KIND_FU = 1;
    static constexpr int KOMA_KIND_KYO = 2;
    static constexpr int KOMA_KIND_KEI = 3;
    static constexpr int KOMA_KIND_GIN = 4;
    static constexpr int KOMA_KIND_KIN = 5;
    static constexpr int KOMA_KIND_HISHA = 6;
    static constexpr int KOMA_KIND_KAKU = 7;
    static constexpr int KOMA_KIND_GYOKU = 8;
    static constexpr int KOMA_KIND_OU = 9;
    static constexpr int KOMA_KIND_TO = 10;
    static constexpr int KOMA_KIND_NKYO = 11;
    static constexpr int KOMA_KIND_NKEI = 12;
    static constexpr int KOMA_KIND_NGIN = 13;
    static constexpr int KOMA_KIND_RYU = 14;
    static constexpr int KOMA_KIND_UMA = 15;
    // The piece numbers of one kind run in one block: the first number of each kind 1 to 8, and
    // at 9 the one after the last.
    static constexpr int FIRST_KOMA_OF_KIND[10] = {0, 1, 19, 23, 27, 31, 35, 37, 39, 41};

    // ---- positions and moves ------------------------------------------------------------
    static constexpr const char *DEFAULT_CSV =
        "9701_8701_7701_6701_9311_8311_7311_6311_5311_4311_3311_5701_4701_3701_2701_1701_2311_1311_1901_1111_"
        "9901_9111_8111_2111_8901_2901_7901_7111_3111_3901_6111_6901_4901_4111_8211_2801_2211_8801_5111_5901";
    static constexpr const char *XYXYN_FINISH = "99999";
};
