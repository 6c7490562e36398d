#include "UnderGameListMc.h"

void UnderGameListMc::tell(int) {}
