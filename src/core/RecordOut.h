#pragma once
#include "Screen.h"

#include <QStringList>
#include <functional>

class Application;
class Btn;

// A whole line of moves as a record other shogi programs read: copied to the clipboard as KIF,
// KI2 or CSA, or saved in a file whose name says its format. Each screen that shows a record
// from its start (record entry, the replay of a game, a standard's detail) keeps one, and a short
// notice says what became of the record. Its four controls stand in a panel of their own that a
// control of the screen opens (closed by its close control, Escape, or once a choice is made),
// or, inline, in a panel the screen already has (record entry's settings).
class RecordOutMc : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screen that shows a record")
    Q_PROPERTY(Btn *btn_copy_kif_mc MEMBER btn_copy_kif_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_copy_ki2_mc MEMBER btn_copy_ki2_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_copy_csa_mc MEMBER btn_copy_csa_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_save_file_mc MEMBER btn_save_file_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_close_mini_mc MEMBER btn_close_mini_mc CONSTANT FINAL)
public:
    enum class Format { Kif, Ki2, Csa };

    // What the screen shows: its start position (a position code), the move codes from there,
    // and the names the record is known by.
    struct Source {
        QString startCsv;
        QStringList moves;
        QString title;
        QString sente;
        QString gote;
    };

    enum class Place { Inline, Panel };
    RecordOutMc(Application *app, QObject *parent, Place place, std::function<Source()> source);

    // The record in `format`; "" with the reason in `why` when it cannot be written.
    static QString text(const Source &source, Format format, QString *why);
    // The format a file's name asks for (".csa", ".ki2"/".ki2u", else KIF).
    static Format formatOfFile(const QString &path);

    bool copy(Format format);
    void saveFile();

    // The notices.
    static QString copiedNotice(Format format);
    static QString savedNotice();

    Btn *btn_copy_kif_mc;
    Btn *btn_copy_ki2_mc;
    Btn *btn_copy_csa_mc;
    Btn *btn_save_file_mc;
    Btn *btn_close_mini_mc = nullptr;

private:
    // A choice made in the panel closes it: the notice tells the rest.
    void chosen();
    void writeFile(const QString &path);

    Application *app_;
    Place place_;
    std::function<Source()> source_;
};
