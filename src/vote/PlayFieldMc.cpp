#include "PlayFieldMc.h"

void PlayFieldMc::deploy(const QString &) {}
