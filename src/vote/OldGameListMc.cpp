#include "OldGameListMc.h"

void OldGameListMc::tell(int) {}
