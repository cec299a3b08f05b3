"""The page played in headless Chromium over its debugging protocol, as a player meets it:
stored volumes that are not a volume, held command keys, a pad and the keyboard holding the
same key, key scripts to replay that are not fit, the music when the sound starts late, and the
page's listeners while the sound waits. The game's state is read from the title (?probe).

    web_play.py URL_OF_THE_PAGE_FOLDER PAGE_FOLDER WORK_FOLDER FIRST_MUSIC_CUE_STEP
"""

import sys
import time

from cdp import Browser, Checks, probe

BASE, FOLDER, WORK, FIRST_CUE = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
STEP_SECONDS = 0.033
check = Checks()


def started(page, what, gesture=True):
    """Plays from the start screen, as a player does: the Play button, clicked (without
    `gesture`, a click the browser does not count as the player's, which leaves the sound
    locked)."""
    page.wait_for("!document.getElementById('ready').hidden", 120, what + ": the Play button")
    page.send("Runtime.evaluate", expression="document.getElementById('play').click()",
              userGesture=gesture)
    page.wait_for("/^gryvel steps=[1-9]/.test(document.title)", 120, what + ": the game steps")


def message(page):
    return page.evaluate("document.getElementById('status').textContent")


# A stored volume is the player's browser's, and may be anything: only a level from 0 to 100 is
# taken; anything else leaves the default, and the page still starts.
STORED = [("abc", "0", 100, 0), ("1e9", "0", 100, 0), ("-50", "0", 100, 0), ("Infinity", "", 100, 0),
          ("70", "1", 70, 1), ("30", "yes", 30, 0), ("", "", 100, 0)]
with Browser(WORK, ["--autoplay-policy=no-user-gesture-required"]) as browser:
    for level, muted, want_level, want_muted in STORED:
        page = browser.open(BASE + "/index.html?play&probe")
        started(page, "first load")
        page.evaluate(f"localStorage.setItem('gryvel-volume', {level!r}); "
                      f"localStorage.setItem('gryvel-muted', {muted!r}); true")
        page.send("Page.reload")
        time.sleep(0.5)
        started(page, f"stored volume {level!r}")
        now = probe(page)
        check(now["volume"] == want_level and now["muted"] == want_muted,
              f"stored volume {level!r}, mute {muted!r}: volume {now['volume']:.0f}, "
              f"muted {now['muted']:.0f}")
        page.close()

    # A held P or M is one press, however many times the keyboard repeats it; Ctrl+- is the
    # browser's zoom, not the volume.
    page = browser.open(BASE + "/index.html?play&probe")
    started(page, "held keys")
    page.key("-", True, modifiers=2)
    page.key("-", False, modifiers=2)
    time.sleep(0.2)
    check(probe(page)["volume"] == 100, f"Ctrl+-: volume {probe(page)['volume']:.0f}")
    for key in ("p", "m"):
        page.key(key, True)
        for _ in range(15):
            page.key(key, True, repeat=True)
        page.key(key, False)
    time.sleep(0.2)
    now = probe(page)
    check(now["paused"] == 1 and now["muted"] == 1,
          f"P and M each held through 15 repeats: paused {now['paused']:.0f}, muted {now['muted']:.0f}")
    page.close()

    # Tapping the arrow the stick holds does not stop the fighter.
    page = browser.open("about:blank")
    page.send("Page.addScriptToEvaluateOnNewDocument", source="""
        const pad = { axes: [-1, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false })) };
        navigator.getGamepads = () => [pad, null, null, null];
    """)
    page.navigate(BASE + "/index.html?play&probe")
    started(page, "a pad")
    time.sleep(0.5)
    page.key("ArrowLeft", True)
    page.key("ArrowLeft", False)
    x0 = probe(page)["x"]
    time.sleep(0.6)
    x1 = probe(page)["x"]
    check(x1 < x0 - 30, f"stick held left, Left tapped: the fighter went on from x {x0} to {x1}")
    page.close()

# A key script to replay is read as the runner reads it, and a bad one named, not played.
SCRIPTS = [("test-binary.txt", b"\x7fELF\x02\x01\x01\x00\x00\x00", "test-binary.txt:1: expected"),
           ("test-malformed.txt", b"5 down sideways\n", "test-malformed.txt:1: expected"),
           ("test-shothit.txt", b"# a gryvel session, rules shothit: replay it\n3 down left\n",
            "play it with rules=shothit")]
with Browser(WORK, ["--autoplay-policy=no-user-gesture-required"]) as browser:
    for name, text, says in SCRIPTS:
        with open(f"{FOLDER}/{name}", "wb") as script:
            script.write(text)
        page = browser.open(f"{BASE}/index.html?play&keys={name}")
        page.wait_for("document.title === 'error'", 120, name)
        shown = message(page)
        check(says in shown, f"?play&keys={name}: {shown!r}")
        page.close()

# Without the autoplay permission and without a click the browser counts, the sound waits for
# the player's first key: the page's listeners stay as they are meanwhile, and when the key
# comes late the music starts where the stage is.
with Browser(WORK) as browser:
    page = browser.open("about:blank")
    page.send("Page.addScriptToEvaluateOnNewDocument", source="""
        window.gryvelStarts = [];
        const start = AudioBufferSourceNode.prototype.start;
        AudioBufferSourceNode.prototype.start = function (when, offset) {
            window.gryvelStarts.push([offset || 0, this.context.currentTime]);
            return start.apply(this, arguments);
        };
    """)
    page.navigate(BASE + "/index.html?play&probe")
    started(page, "sound locked", gesture=False)
    before = page.send("Memory.getDOMCounters")["jsEventListeners"]
    page.wait_for("Number(/steps=(\\d+)/.exec(document.title)[1]) > 300", 60, "300 steps")
    after = page.send("Memory.getDOMCounters")["jsEventListeners"]
    check(after <= before + 2, f"sound locked for 300 steps: {before} listeners, then {after}")
    check(probe(page)["sound"] == -1, "the sound waits for the player")
    page.key(" ", True)
    page.key(" ", False)
    page.wait_for("Number(/sound=(-?\\d+)/.exec(document.title)[1]) >= 0", 30, "sound started")
    step = probe(page)["sound"]
    page.wait_for("window.gryvelStarts.length > 0", 10, "a play")
    starts = page.evaluate("window.gryvelStarts")
    expected = (step - FIRST_CUE) * STEP_SECONDS
    at_once = sum(1 for _, when in starts if when == starts[0][1])
    check(abs(starts[0][0] - expected) < 1e-6 and at_once == 1,
          f"sound started at step {step:.0f}: the music from {starts[0][0]:.3f} s "
          f"(its cue at step {FIRST_CUE}: {expected:.3f} s), {at_once} play at once")
    page.close()

if check.failed:
    print(f"FAIL: {len(check.failed)} of the page's play cases")
    sys.exit(1)
