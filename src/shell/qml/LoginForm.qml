pragma ComponentBehavior: Bound
import QtQuick
import Zavoni.Core
import Zavoni.Shell

// The login form: first login, its errors, the new-account question, the change of
// account, the automatic login and the relogin offer. Which controls a state offers is
// decided by the form itself (a hidden control is not drawn); the view only places them.
Item {
    id: form
    required property LoginFormMc mc
    required property Zavoni app
    width: 480
    height: 820
    visible: mc.state !== LoginFormMc.HIDDEN

    readonly property int st: mc.state
    readonly property bool withFields: st >= LoginFormMc.FIRST && st <= LoginFormMc.CHANGE_ERROR1
    readonly property bool isError: st === LoginFormMc.LOGIN_ERROR2 || st === LoginFormMc.LOGIN_ERROR1
                                     || st === LoginFormMc.CHANGE_ERROR2 || st === LoginFormMc.CHANGE_ERROR1
    // A guest names the account here, and is warned that a logout leaves this guest account for
    // good; a registered user renames it.
    readonly property bool guestChange: mc.guestChange
    readonly property Btn logoutBtn: mc.btn_logout_mc
    // An error, the new-account question and the relogin offer are spoken as they come.
    // (From mc.state itself: the bindings on st may not have followed yet.)
    property int toldState: -1
    Connections {
        target: form.mc
        function onChanged() {
            const s = form.mc.state
            if (s === form.toldState)
                return
            form.toldState = s
            if (s === LoginFormMc.LOGIN_ERROR2 || s === LoginFormMc.LOGIN_ERROR1 || s === LoginFormMc.CHANGE_ERROR2
                    || s === LoginFormMc.CHANGE_ERROR1 || s === LoginFormMc.YES_NO || s === LoginFormMc.RELOGIN)
                Speech.say(form.titles[s].replace(/[？。]$/, "") + "。" + form.messages[s].replace(/\n/g, ""))
        }
    }
    readonly property var titles: ({
        [LoginFormMc.FIRST]: "ログイン",
        [LoginFormMc.LOGIN_ERROR2]: "ログインできません",
        [LoginFormMc.LOGIN_ERROR1]: "入力を確かめてください",
        [LoginFormMc.YES_NO]: "アカウントを作りますか？",
        [LoginFormMc.CHANGE]: "名前とパスワードの変更",
        [LoginFormMc.CHANGE_ERROR2]: "変更できません",
        [LoginFormMc.CHANGE_ERROR1]: "入力を確かめてください",
        [LoginFormMc.AUTO_LOGIN]: "ログインしています…",
        [LoginFormMc.RELOGIN]: "ログインしていません"
    })
    readonly property var messages: ({
        [LoginFormMc.FIRST]: "ゲストですぐにはじめるか、名前とパスワードでログインします。はじめての名前なら、新しいアカウントを作れます。",
        [LoginFormMc.LOGIN_ERROR2]: "この名前は使えないか、\n名前かパスワードが違います。",
        [LoginFormMc.LOGIN_ERROR1]: "名前とパスワードは3〜20文字です。名前に「%」、パスワードに「&」は使えません。",
        [LoginFormMc.YES_NO]: "この名前はまだ登録されていません。この名前とパスワードで新しいアカウントを作りますか？",
        [LoginFormMc.CHANGE]: "いまのアカウントの新しい名前とパスワードを決めてください。これまでの成績はそのまま引き継がれます。別のアカウントを使うときは、ログアウトしてからログインします。",
        [LoginFormMc.CHANGE_ERROR2]: "この名前は使えないか、すでに使われています。\n別の名前にしてください。",
        [LoginFormMc.CHANGE_ERROR1]: "名前とパスワードは3〜20文字です。名前に「%」、パスワードに「&」は使えません。",
        [LoginFormMc.AUTO_LOGIN]: "しばらくお待ちください。",
        // Shown after a time-out, after a server that could not be reached, and when the
        // device's keychain did not answer at start: the words blame none of them.
        [LoginFormMc.RELOGIN]: "前に使ったアカウントで、もう一度ログインできます。\nボタンを押してください。"
    })

    // The stage below the header is covered: the form is answered before anything else.
    Rectangle {
        y: Theme.headerHeight
        width: parent.width
        height: parent.height - y
        color: "#99201a14"
        PanelBlock {}
    }

    component Field: Rectangle {
        id: field
        required property string name
        required property string caption
        // What the form holds in the field.
        required property string value
        property bool secret: false
        readonly property alias input: input
        width: 380; height: 52
        radius: 8
        color: "#ffffff"
        border.color: input.activeFocus ? Theme.accent : Theme.line
        border.width: input.activeFocus ? 2 : 1
        PlainText {
            // Read as the field's name.
            Accessible.ignored: true
            anchors.bottom: parent.top
            anchors.bottomMargin: 4
            text: field.caption
            color: Theme.inkSoft
            font.pixelSize: Theme.small
        }
        TextInput {
            id: input
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            verticalAlignment: TextInput.AlignVCenter
            font.family: Theme.font
            font.pixelSize: Theme.title
            color: Theme.ink
            clip: true
            activeFocusOnPress: true
            activeFocusOnTab: field.visible
            Accessible.role: Accessible.EditableText
            Accessible.name: field.caption
            Accessible.ignored: !Modal.reaches(this)
            text: field.value
            echoMode: field.secret ? TextInput.Password : TextInput.Normal
            // A dot as tall as the letters, not the small bullet of the font.
            passwordCharacter: "\u25cf"
            inputMethodHints: field.secret ? (Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhHiddenText)
                                           : Qt.ImhNoAutoUppercase
            onTextEdited: form.mc.typed(field.name, text)
        }
    }

    Rectangle {
        id: card
        x: 30
        // The automatic login leaves room for the loading indicator below its card.
        y: form.st === LoginFormMc.AUTO_LOGIN ? 200 : form.st === LoginFormMc.RELOGIN ? 230 : 96
        width: 420
        height: form.st === LoginFormMc.AUTO_LOGIN ? 120 : form.st === LoginFormMc.RELOGIN ? 250
                : form.st === LoginFormMc.YES_NO ? 490 : form.st >= LoginFormMc.CHANGE ? 430 : 530
        radius: 18
        color: Theme.panel
        border.color: Theme.line

        Rectangle {
            x: 0; y: 0; width: parent.width; height: 6; radius: 3
            color: form.isError ? "#a8322a" : Theme.accent
        }
        PlainText {
            x: 24; y: 26; width: 372
            text: form.st === LoginFormMc.CHANGE && form.guestChange ? "名前とパスワードの登録" : form.titles[form.st] ?? ""
            font.pixelSize: Theme.title + 2
            font.bold: true
            color: form.isError ? "#a8322a" : Theme.ink
        }
        PlainText {
            x: 24; y: 66; width: 372
            text: form.st === LoginFormMc.CHANGE && form.guestChange
                  ? "名前とパスワードを決めると、いまの成績のまま登録できます。ゲストのままログアウトすると、このゲストのアカウントには二度と戻れません。"
                  : form.messages[form.st] ?? ""
            color: form.isError ? "#7d2a22" : Theme.inkSoft
            font.pixelSize: 15
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            lineHeight: 1.15
        }

        // The fields are made the first time a state with fields shows (an automatic login
        // never needs them).
        Late {
            wanted: form.withFields
            Item {
                Field {
                    visible: form.withFields
                    x: 20; y: 180
                    name: "nameTxt"
                    value: form.mc.nameTxt
                    caption: "名前（3〜20文字）"
                }
                Field {
                    visible: form.withFields
                    x: 20; y: 264
                    name: "passwordTxt"
                    value: form.mc.passwordTxt
                    caption: "パスワード（3〜20文字）"
                    secret: true
                }
            }
        }
    }

    // Controls, in stage units. Each is drawn only in the states that offer it, and made the
    // first time one of them comes: the first frame pays only for the controls of the state it
    // shows, and a later state's controls appear in the same frame as its card. (A Repeater of
    // one rather than a Loader, which cannot make this file's bound components.)
    component Late: Repeater {
        property Btn btn: null
        property bool wanted: btn !== null && btn.shown
        property bool made: false
        onWantedChanged: if (wanted) made = true
        Component.onCompleted: if (wanted) made = true
        model: made || wanted ? 1 : 0
    }
    Late {
        btn: form.mc.btn_new_login_mc
        Control {
            mc: form.mc.btn_new_login_mc
            touchInput: form.app.touchInput
            x: 50; y: 436; width: 380; height: 56
            face: Theme.accent; faceInk: Theme.headerInk
            label: "ログイン"
            fontSize: Theme.title
        }
    }
    PlainText {
        visible: form.st >= LoginFormMc.FIRST && form.st <= LoginFormMc.LOGIN_ERROR1
        x: 50; y: 510; width: 380
        horizontalAlignment: Text.AlignHCenter
        text: "または"
        color: Theme.inkSoft
        font.pixelSize: Theme.small
    }
    Late {
        btn: form.mc.btn_guest_login_mc
        Control {
            mc: form.mc.btn_guest_login_mc
            touchInput: form.app.touchInput
            x: 50; y: 540; width: 380; height: 56
            label: "ゲストではじめる"
            fontSize: Theme.title
        }
    }
    Late {
        btn: form.mc.btn_yes_login_mc
        Control {
            mc: form.mc.btn_yes_login_mc
            touchInput: form.app.touchInput
            x: 50; y: 436; width: 380; height: 56
            face: Theme.accent; faceInk: Theme.headerInk
            label: "はい、作ります"
            fontSize: Theme.title
        }
    }
    Late {
        btn: form.mc.btn_no_login_mc
        Control {
            mc: form.mc.btn_no_login_mc
            touchInput: form.app.touchInput
            x: 50; y: 508; width: 380; height: 52
            label: "いいえ、戻ります"
        }
    }
    // The logout control stands where the form puts it; the change control takes the other half.
    Late {
        btn: form.logoutBtn
        Control {
            mc: form.logoutBtn
            touchInput: form.app.touchInput
            x: mc ? mc.x : 0; y: 436; width: 190; height: 56
            label: "ログアウト"
        }
    }
    Late {
        btn: form.mc.btn_change_acount_mc
        Control {
            mc: form.mc.btn_change_acount_mc
            touchInput: form.app.touchInput
            // The other half from where the form stands the logout control.
            x: form.logoutBtn && form.logoutBtn.x < 200 ? 245 : 45; y: 436; width: 190; height: 56
            face: Theme.accent; faceInk: Theme.headerInk
            label: form.guestChange ? "登録する" : "変更する"
            fontSize: Theme.title
        }
    }
    Late {
        btn: form.mc.btn_re_auto_login_mc
        Control {
            mc: form.mc.btn_re_auto_login_mc
            touchInput: form.app.touchInput
            x: 50; y: 384; width: 380; height: 56
            face: Theme.accent; faceInk: Theme.headerInk
            label: "もう一度ログイン"
            fontSize: Theme.title
        }
    }
}
