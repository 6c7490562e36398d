#include "PlayFieldMc.h"

void PlayFieldMc::display(const QString &) {}
void PlayFieldMc::deploy(const QString &) {}
