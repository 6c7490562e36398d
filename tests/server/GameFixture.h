#pragma once
// A server with vote games made directly in its database and users who log in as guests
// (class 6 unless their rate is raised), and the nine game messages as the client sends them.
#include "Games.h"
#include "ServerFixture.h"
#include "position/ShogiConst.h"

#include <string>

struct Player {
    QString key;
    QString id;
};

class GameFixture : public ServerFixture {
public:
    using ServerFixture::ServerFixture;

    Player player() {
        Reply r = guestLogin();
        return {r["key"], r["userId"]};
    }
    void setRate(const Player &p, int rate) {
        sql("UPDATE users SET rate_point = " + std::to_string(rate) + " WHERE id = " + p.id.toStdString());
    }

    long long game(int classNum = 6, std::int64_t turnSeconds = 3600, const std::string &csv = {}) {
        zs::NewGame g;
        g.title = "テスト対局 " + std::to_string(++games_);
        g.classNum = classNum;
        g.turnSeconds = turnSeconds;
        g.csv = csv;
        auto db = server().storage().acquire();
        zs::Transaction tx(*db);
        long long id = zs::createGame(*db, g, now.load());
        tx.commit();
        return id;
    }

    Reply message(const std::string &path, const Player &p, Form fields) {
        fields.append({QStringLiteral("session_key"), p.key});
        fields.append({QStringLiteral("game_id"), QStringLiteral("3")});
        return post("/" + path, fields);
    }
    static QString n(long long v) { return QString::number(v); }

    Reply list(const char *path, const Player &p, int page) { return message(path, p, {{"page", n(page)}}); }
    Reply detail(const Player &p, long long g) { return message("games/gameDetail", p, {{"game_type_id", n(g)}}); }
    Reply join(const Player &p, long long g, int side) {
        return message("games/participant", p, {{"turn_code", n(side)}, {"game_type_id", n(g)}});
    }
    Reply vote(const Player &p, long long g, const QString &move) {
        return message("games/vote", p, {{"game_type_id", n(g)}, {"xyxyn", move}});
    }
    Reply giveup(const Player &p, long long g) { return message("games/giveup/", p, {{"game_type_id", n(g)}}); }
    Reply result(const Player &p, long long g) {
        return message("games/finishGameDetail", p, {{"game_type_id", n(g)}});
    }
    Reply kifu(const Player &p, long long g) { return message("games/kifu", p, {{"game_type_id", n(g)}}); }

private:
    int games_ = 0;
};
