#include "KifuRegistMc.h"

// Record entry is drawn elsewhere; until it is, opening a record leaves the stage as it is.
void KifuRegistMc::displayNew(int) {}
void KifuRegistMc::displayByUserKifuIdAndProgress(int, int) {}
