#pragma once
#include "StandardScreen.h"
#include "core/Btn.h"

// The standards' top: the categories, the newest standards and all standards' comments.
class StandardTopMc : public StandardScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the standard room")
    Q_PROPERTY(bool touchInput READ touchInput CONSTANT FINAL)
    Q_PROPERTY(Clip *information_mc MEMBER information_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_standard_list_mc MEMBER btn_standard_list_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_standard_category_mc MEMBER btn_standard_category_mc CONSTANT FINAL)
    Q_PROPERTY(Btn *btn_standard_comment_mc MEMBER btn_standard_comment_mc CONSTANT FINAL)
public:
    StandardTopMc(Application *app, StandardRoom *room, QObject *parent);

    // Shows the top with its information panel, the information strip and the ad strip.
    void display() override;
    void unDisplay() override;
    void onStandardList();
    void onStandardCategory();
    void onStandardComment();

    Clip *information_mc;
    Btn *btn_standard_list_mc;
    Btn *btn_standard_category_mc;
    Btn *btn_standard_comment_mc;
    bool touchInput() const;
};
