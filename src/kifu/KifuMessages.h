#pragma once
#include "core/Record.h"

class Application;
class ConnectCommon;
class KifuRoom;

// The four record messages: each request sends through the common steps, and its handler
// (tell…) fills the `userKifu` cache and tells the record screens what came back.
class KifuMessages {
public:
    KifuMessages(Application &app, ConnectCommon &net, KifuRoom &room) : app(app), net(net), room(room) {}

    void kifuList(int page);
    void addKifu();
    void saveKifu(int userKifuId, const QString &answerCsv);
    void saveTitle(int userKifuId, const QString &title);

    void tellUserKifuList(const Record &answer);
    void tellAddKifu(const Record &answer);
    void tellSaveKifu(const Record &answer);
    void tellSaveKifuTitle(const Record &answer);

private:
    Application &app;
    ConnectCommon &net;
    KifuRoom &room;
};
