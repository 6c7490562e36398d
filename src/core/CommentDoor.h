#pragma once
#include <QString>
#include <functional>

// What the other rooms ask of the comment room: its write pop-up in the standards' mode and the
// block and delete confirmations, which open over the standards' screens too. The comment room
// implements it; the others reach it through the application object's comments().
class CommentDoor {
public:
    // The write pop-up in its standard mode for a standard at move `progress`: with the text
    // kept for them when `text` is empty, else with `text` (a reply's prefix).
    virtual void openStandardCommentPop(int standardTypeId, int progress, const QString &text) = 0;
    virtual void closeCommentPop() = 0;
    virtual bool commentPopShown() const = 0;
    // The block and delete confirmations; `yes` runs when the user confirms.
    virtual void confirmCommentBlock(std::function<void()> yes) = 0;
    virtual void confirmCommentDelete(std::function<void()> yes) = 0;

protected:
    ~CommentDoor() = default;
};
