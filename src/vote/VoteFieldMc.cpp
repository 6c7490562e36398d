#include "VoteFieldMc.h"

void VoteFieldMc::display(const QString &) {}
void VoteFieldMc::tell(const QString &) {}
