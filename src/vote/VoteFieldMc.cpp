#include "VoteFieldMc.h"

void VoteFieldMc::tell(const QString &) {}
