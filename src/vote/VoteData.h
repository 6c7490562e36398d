#pragma once
#include "core/Record.h"

#include <QObject>

struct ClientData;

// What the vote room knows of its games: the three lists, the results and the records, each
// under the system's own name. The vote messages decode an answer once into these values and
// signal; the vote screens read them and draw when they show that game or page. The detail
// records (`gameDetailData`) stay in the shared caches, since the comment room reads them too.
class VoteData : public QObject {
    Q_OBJECT
public:
    VoteData(ClientData &shared, QObject *parent) : QObject(parent), shared_(shared) {}

    Rows gameListData;
    Rows underGameListData;
    Rows oldGameListData;
    Details finishGameDetailData;
    // Records and their built positions, keyed by the game's id as a number.
    Details kifuData;
    RowsById kifuPlayData;

    // Empties what expires with the shared caches; the records are kept.
    void clearExpiring();
    // The server recorded the user's vote `voteText` on game `id`: the detail shows it, and
    // every cached list row of the game is marked voted.
    void recordVote(const QString &id, const QString &voteText);
    // Drops everything kept of game `id`, so that its next opening asks the server again.
    void dropGame(const QString &id);
    // Builds every position of record `gid` once; false when the record is not cached.
    bool buildPositions(const QString &gid);
    // The record cache's key of a game id: "07" and "7" name one game.
    static QString recordKey(const QString &id);

signals:
    // A page of a list is stored; `pages` is the answer's number of pages.
    void gameListStored(int page, int pages);
    void underGameListStored(int page, int pages);
    void oldGameListStored(int page, int pages);
    // The detail of `id` is stored, at move `progress`.
    void gameDetailStored(const QString &id, int progress);
    // The join answer came, whatever it says; then the join of side `side` if accepted.
    void participantAnswered();
    void participantStored(const QString &id, int side);
    // The server accepted the vote it records as `voteText`.
    void voteAccepted(const QString &voteText);
    void finishGameDetailStored(const QString &gid);
    // The give-up answer came, whatever it says; then its success.
    void giveupAnswered();
    void giveupAccepted();
    void kifuStored(const QString &gid);
    // The counts of an open detail came; `moved` when a move was played or the game ended
    // meanwhile, so that its record no longer holds.
    void gameCountsStored(const QString &id, bool moved);
    // The number of running games that wait for the user's vote.
    void turnCountStored(int games);

private:
    ClientData &shared_;
};
