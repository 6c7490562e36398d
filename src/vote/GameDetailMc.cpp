#include "GameDetailMc.h"

void GameDetailMc::tell(const QString &, int) {}
void GameDetailMc::participant(int) {}
void GameDetailMc::tellFinishGameDetail(const QString &) {}
