#pragma once
// The rooms' QML modules are static plugins: every program that shows views imports them.
#include <QtQml/qqmlextensionplugin.h>
Q_IMPORT_QML_PLUGIN(Zavoni_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_PlatformPlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_BoardPlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_NetPlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_VotePlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_CommentPlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_StandardPlugin)
Q_IMPORT_QML_PLUGIN(Zavoni_KifuPlugin)
