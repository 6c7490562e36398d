"""The client as a blind player meets it, over the AT-SPI bus: from the first start through the
tutorial and the login form, a vote in a game and a comment, to a move of a personal record.
Every step is taken the way a screen reader takes it (actions, EditableText, the keyboard never
being needed), and every screen state met is checked: its controls named, with a role, a state
and an action; its drawn texts present; no empty or focused document in the way.

test_bus.py A11Y_HOST ZAVONI_SERVER   (set ZAVONI_A11Y_DUMP=1 to print every state's tree)
"""
import os
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bus  # noqa: E402
from bus import GLib  # noqa: E402
from bus import Failure, nodes, line, actions, states, text_of  # noqa: E402

CONTROL_ROLES = {"push button", "page tab", "check box", "radio button", "entry", "text", "password text"}
DUMP = bool(os.environ.get("ZAVONI_A11Y_DUMP"))
SQUARES = {f + r for f in "１２３４５６７８９" for r in "一二三四五六七八九"}


class Walk:
    def __init__(self, session):
        self.s = session
        self.checked = 0

    # ---- finding ----------------------------------------------------------------------------

    def tree(self):
        return nodes(self.s.app)

    def find(self, name, role=None, exact=True, what=None):
        def probe():
            for n in self.tree():
                nm = n.get_name()
                if (nm == name if exact else name in nm) and (role is None or n.get_role_name() == role):
                    return n
            return None
        return self.s.wait(probe, what or f"{role or 'a node'} named {name!r}")

    def absent(self, name, role=None):
        return not any(n.get_name() == name and (role is None or n.get_role_name() == role) for n in self.tree())

    def press(self, name, role="push button", exact=True):
        n = self.find(name, role, exact)
        names = actions(n)
        if not names:
            raise Failure(f"{line(n)} has no action")
        if not n.get_action_iface().do_action(names.index("Press") if "Press" in names else 0):
            raise Failure(f"the action of {line(n)} failed")
        return n

    # ---- what every screen state must hold ----------------------------------------------------

    def check_state(self, label, texts=()):
        """Every control named, with a role, enabled or disabled as told, and an action; the
        drawn texts given present as static texts; no document in the tree that shows nothing.
        The state may still be settling (an answer from the server on its way, a node going away
        while it is read): the check reads the tree again for a few seconds before it fails."""
        end = time.monotonic() + 10
        while True:
            try:
                return self._check_state(label, texts)
            except (GLib.Error, Failure):
                if time.monotonic() > end:
                    raise
                time.sleep(0.3)

    def _check_state(self, label, texts):
        self.s.pump()
        tree = self.tree()
        if DUMP:
            print(f"---- {label}")
            for n in tree:
                print("   ", line(n))
        problems = []
        names = []
        for n in tree:
            role, name = n.get_role_name(), n.get_name()
            st = states(n)
            names.append(name)
            if role in ("push button", "page tab", "check box"):
                if not name.strip():
                    problems.append(f"a control without a name: {line(n)}")
                if not actions(n):
                    problems.append(f"a control without an action: {line(n)}")
            if role in ("document web", "document frame"):
                problems.append(f"a document in the tree: {line(n)}")
            if role == "alert":
                problems.append(f"an alert, which a reader passes over: {line(n)}")
            if role in ("label", "static") and not name.strip():
                problems.append(f"an empty text: {line(n)}")
            if "focused" in st and role in ("filler", "document web", "document frame", "label"):
                problems.append(f"focused yet nothing to act on: {line(n)}")
        for t in texts:
            if not any(t in nm for nm in names):
                problems.append(f"the drawn text {t!r} is not in the tree")
        if problems:
            raise Failure(f"{label}:\n  " + "\n  ".join(problems))
        self.checked += 1
        return tree

    def spoken(self, since, words, what):
        """A notification that came into view after event `since` and says `words`."""
        def probe():
            for ev in self.s.events[since:]:
                kind, role, name, detail, _ = ev
                if kind == "object:state-changed:showing" and detail == 1 and role == "notification" and words in name:
                    return ev
            return None
        return self.s.wait(probe, f"{what}: a notification saying {words!r}")

    def set_text(self, name, text):
        n = self.s.wait(lambda: next((n for n in self.tree() if name in n.get_name()
                                      and n.get_role_name() in ("text", "password text", "entry")), None),
                        f"the text field {name!r}")
        st = states(n)
        if "editable" not in st:
            raise Failure(f"the text field is not editable: {line(n)}")
        e = n.get_editable_text_iface()
        if e is None:
            raise Failure(f"the text field has no EditableText: {line(n)}")
        e.set_text_contents(text)
        return n


def first_start(w):
    """The tutorial: its marker is a control, pressed through all pages."""
    tree = w.check_state("tutorial page 1", texts=["1. ようこそZavoniへ", "まずはログインしましょう"])
    quit_names = [n.get_name() for n in tree if n.get_role_name() == "push button"]
    if "閉じる" in quit_names[:3]:
        raise Failure(f"the header's quit control reads like a panel's close: {quit_names[:3]}")
    for page in range(1, 17):
        w.find(f"{page}. ", role="label", exact=False)
        w.press("チュートリアルを終了" if page == 16 else "次へ")
        if page < 16:
            w.find(f"{page + 1}. ", role="label", exact=False, what=f"tutorial page {page + 1}")


def login(w):
    w.find("ログイン", role="label")
    w.check_state("first login form", texts=["ゲストですぐにはじめるか"])
    # A name the form refuses before asking the server.
    mark = len(w.s.events)
    w.set_text("名前", "a%")
    w.set_text("パスワード", "pw")
    w.press("ログイン")
    w.spoken(mark, "入力を確かめてください", "a wrong login")
    w.check_state("login error", texts=["名前とパスワードは3〜20文字です"])
    # A new account: the names typed through the bus reach the form.
    w.set_text("名前", "blindplayer")
    w.set_text("パスワード", "secret1")
    w.press("ログイン")
    w.find("アカウントを作りますか？", role="label")
    w.check_state("new account question", texts=["この名前はまだ登録されていません"])
    mark = len(w.s.events)
    w.press("はい、作ります")
    w.spoken(mark, "ログインしました", "the login notice")
    w.find("アカウント blindplayer", role="push button", exact=False)
    w.check_state("top page")


def vote(w):
    """A game joined and a move voted for by typing it; the board's squares read."""
    w.press("投票将棋")
    w.press("対局一覧")
    w.find("人参加", role="push button", exact=False, what="a game row")
    tree = w.check_state("current games")
    # Rows of a higher class are drawn faint and told disabled, as "前のページ" on the only page.
    rows = [n for n in tree if n.get_role_name() == "push button" and "人参加" in n.get_name()]
    if not any("enabled" not in states(n) for n in rows) or "enabled" in states(w.find("前のページ")):
        raise Failure("the faint rows and the first page's back control are told enabled")
    # The beginners' game where sente is to move, so that joining sente votes at once.
    w.press(next(n for n in rows if "enabled" in states(n) and "初心者歓迎" in n.get_name()).get_name())
    w.press("先手で参加")
    w.press("参加する")
    w.press("投票する")
    w.find("７七 先手の歩", role="push button", exact=False)
    tree = w.check_state("vote field")
    squares = [n for n in tree if n.get_role_name() == "push button" and n.get_name()[:2] in SQUARES]
    if len(squares) != 81:
        raise Failure(f"{len(squares)} squares in the tree, not 81")
    type_move(w, "５五飛", says="その升へ行ける駒がありません")
    type_move(w, "76歩", says="▲７六歩")
    w.spoken(0, "投票しました、▲７六歩", "the vote notice")
    w.check_state("voted", texts=["あなたの投票", "▲７六歩"])


def type_move(w, text, says):
    """A move typed into the board's move field and entered by its press; `says` is spoken."""
    mark = len(w.s.events)
    field = w.set_text("指し手を入力", text)
    if text_of(field) != text:
        raise Failure(f"the move field holds {text_of(field)!r}, not {text!r}")
    names = actions(field)
    if "Press" not in names:
        raise Failure(f"the move field cannot be pressed: {line(field)}")
    field.get_action_iface().do_action(names.index("Press"))
    w.spoken(mark, says, f"the typed move {text!r}")


def comment(w):
    """A comment typed through EditableText reaches the form and is posted."""
    w.press("コメント")
    w.find("コメント入力", role="text", exact=False)
    w.check_state("comment list")
    w.set_text("コメント入力", "よろしくお願いします")
    w.press("書く")
    w.press("投稿する")
    w.find("よろしくお願いします、いいね", role="push button", exact=False, what="the comment posted, in the list")
    w.check_state("comment posted")


def record(w):
    """A new record: one move entered by actions, the answer typed."""
    w.press("トップ")
    w.press("棋譜")
    w.press("＋ 棋譜を追加")
    w.find("７七 先手の歩", role="push button", exact=False, what="the record entry's board")
    w.check_state("record entry")
    w.press("７七 先手の歩", exact=False)
    w.find("７七 先手の歩、選択中", role="push button")
    w.press("７六 空き、移動できます")
    w.find("７六 先手の歩", role="push button", exact=False, what="the move entered by actions")
    if any("選択中" in n.get_name() for n in w.tree()):
        raise Failure("a square reads 選択中 after the move, with nothing selected")
    type_move(w, "34歩", says="△３四歩")
    w.find("３四 後手の歩", role="push button", exact=False, what="the typed move on the board")
    w.check_state("record entry after two moves")


def main():
    host, server = sys.argv[1], sys.argv[2]
    s = bus.Session(host, server)
    w = Walk(s)
    try:
        first_start(w)
        login(w)
        vote(w)
        comment(w)
        record(w)
    except Failure:
        print(traceback.format_exc(), file=sys.stderr)
        if DUMP:
            for ev in s.events[-40:]:
                print("  event", ev[:4], file=sys.stderr)
        print("---- the tree when it failed", file=sys.stderr)
        for n in w.tree():
            print("   ", line(n), file=sys.stderr)
        print("---- the client's log (end)", file=sys.stderr)
        print(s.client_log_text()[-3000:], file=sys.stderr)
        s.close()
        return 1
    log = s.client_log_text()
    s.close()
    if "AddressSanitizer" in log or "runtime error:" in log or "qrc:/" in log:
        print("the client reported errors or QML warnings:\n" + log[-4000:], file=sys.stderr)
        return 1
    print(f"a11y_bus: {w.checked} screen states checked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
