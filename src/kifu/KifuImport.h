#pragma once
#include <QString>
#include <QStringList>

class Application;
class KifuRoom;

// A record copied from another shogi program (KIF, KI2, CSA or USI) read from the clipboard
// into a new personal record: the list adds a record by its own rule, coins and all, and
// the record the add answer names takes the imported moves and goes out with the save sweep.
class KifuImport {
public:
    // The most moves a record holds on the server.
    static constexpr int MAX_MOVES = 1000;
    static constexpr qint64 MAX_FILE_BYTES = 1 << 20;

    KifuImport(Application &app, KifuRoom &room) : app(app), room(room) {}

    // Reads the clipboard; a text that is no record, or one with a move not allowed, leaves
    // its reason on the settings panel and adds nothing.
    void fromClipboard();
    // The same from a file the user picks (UTF-8, or Shift_JIS as older programs write KIF);
    // a file that cannot be read says so on the panel.
    void fromFile();
    // The same from a text already read.
    void fromText(const QString &text);
    // The add answer's new record `userKifuId`: fills it when an import waits for it.
    bool fill(int userKifuId);
    // An add of the list's own: the import waiting (its confirmation declined) is dropped.
    void cancel() { moves_.clear(); }
    bool waiting() const { return !moves_.isEmpty(); }

    // The reason shown for a clipboard that holds nothing at all.
    static QString emptyMessage();
    // The text of a record file's bytes; false when they are in no encoding it knows.
    static bool decode(const QByteArray &bytes, QString *text);

private:
    Application &app;
    KifuRoom &room;
    QStringList moves_;
};
