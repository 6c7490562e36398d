#include "GameListMc.h"

void GameListMc::tell(int) {}
