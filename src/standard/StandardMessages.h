#pragma once
#include "core/Record.h"

#include <functional>

class Application;
class ConnectCommon;
class StandardRoom;

// The ten standard messages: each request sends through the common steps, and its handler
// (tell…) fills the standard caches and tells the standard screens what came back.
class StandardMessages {
public:
    StandardMessages(Application &app, ConnectCommon &net, StandardRoom &room) : app(app), net(net), room(room) {}

    // Browsing, detail and description (StandardBrowseMessages.cpp).
    void standardCategory(int categoryId, int page);
    void standardList(int categoryId, int page);
    void standardDetail(int standardTypeId);
    void standardDescription(int standardTypeId);
    void tellStandardCategory(const Record &answer);
    void tellStandardList(const Record &answer);
    void tellStandardDetail(const Record &answer);
    void tellStandardDescription(const Record &answer);
    // The light poll of an open detail, quiet (no loading indicator, no notices); `done` runs
    // when the request is over.
    void standardCommentCount(int standardTypeId, std::function<void()> done);
    void tellStandardCommentCount(const Record &answer);

    // The challenge's clear and the comments (StandardCommentMessages.cpp).
    void standardClear(int standardTypeId, int missCount);
    void standardComment(int standardTypeId, const QString &text, int progress);
    void standardCommentList(int standardTypeId, int page);
    void standardGood(int standardTypeId, const QString &commentId);
    void standardCommentDelete(int standardTypeId, const QString &commentId);
    void standardBlock(int standardTypeId, const QString &commentId);
    void tellStandardClear(const Record &answer);
    void tellStandardComment(const Record &answer);
    void tellStandardCommentList(const Record &answer);
    void tellStandardGood(const Record &answer);
    void tellStandardCommentDelete(const Record &answer);
    void tellStandardBlock(const Record &answer);

private:
    Application &app;
    ConnectCommon &net;
    StandardRoom &room;
};
