#include "BoardLayout.h"

#include <algorithm>
#include <cmath>

namespace {
struct Layout {
    double x, y, dx, dy, sente, gote;
};
constexpr Layout LAYOUTS[] = {
    {345.9, 264.9, 38, 38, 612, 190},         // 1 game detail (also any unknown code)
    {422.45, 242.85, 46.6, 46.6, 673, 150},   // 2 vote field
    {246.8, 429.1, 27, 27, 677, 376},         // 3 comment details
    {437.25, 146.9, 49.473, 49.473, 605, 70}, // 4 game record replay
    {403.5, 103.7, 42.05, 42.05, 488, 22},    // 5 standard description
    {345.83, 264.7, 38, 38, 612, 190},        // 6 standard detail
    {444.5, 191.9, 51.35, 51.25, 668, 115},   // 7 standard challenge
    {409.25, 232.7, 42.05, 42.05, 619, 150},  // 8 unused
    {437.25, 146.9, 49.473, 49.473, 605, 70}, // 9 record entry
    {437.25, 146.9, 49.473, 49.473, 605, 70}, // 10 plan playback
    {437.25, 146.9, 49.473, 49.473, 605, 70}, // 11 plan composer
};
const Layout &layout(int whichCode) {
    return (whichCode >= 1 && whichCode <= 11) ? LAYOUTS[whichCode - 1] : LAYOUTS[0];
}

// Truncation toward zero, as the picture-to-square mapping has always done.
int truncToInt(double v) {
    if (!std::isfinite(v))
        return 0;
    return int(std::clamp(std::trunc(v), -1000.0, 1000.0));
}
} // namespace

double BoardLayout::getKomaXStart(int c) {
    return layout(c).x;
}
double BoardLayout::getKomaYStart(int c) {
    return layout(c).y;
}
double BoardLayout::getKomaDx(int c) {
    return layout(c).dx;
}
double BoardLayout::getKomaDy(int c) {
    return layout(c).dy;
}
double BoardLayout::getKomadaiSente(int c) {
    return layout(c).sente;
}
double BoardLayout::getKomadaiGote(int c) {
    return layout(c).gote;
}

int BoardLayout::getBanXVote(double px) {
    return truncToInt((BoardLayout::MX_VOTE - px + BoardLayout::MDX_VOTE) / BoardLayout::MDX_VOTE) + 1;
}
int BoardLayout::getBanYVote(double py) {
    return truncToInt((py - BoardLayout::MY_VOTE) / BoardLayout::MDY_VOTE) + 1;
}
int BoardLayout::getBanXPlay(double px) {
    return truncToInt((BoardLayout::MX_PLAY - px + BoardLayout::MDX_PLAY) / BoardLayout::MDX_PLAY) + 1;
}
int BoardLayout::getBanYPlay(double py) {
    return truncToInt((py - BoardLayout::MY_PLAY) / BoardLayout::MDY_PLAY) + 1;
}

std::array<int, 5> BoardLayout::getDesignNumberList(int n) {
    constexpr int BLANK = 12;
    n = std::clamp(n, 0, 9999);
    std::array<int, 5> out{0, n % 10 + 2, n / 10 % 10 + 2, n / 100 % 10 + 2, n / 1000 + 2};
    if (out[4] == 2) {
        out[4] = BLANK;
        if (out[3] == 2) {
            out[3] = BLANK;
            if (out[2] == 2)
                out[2] = BLANK;
        }
    }
    return out;
}
