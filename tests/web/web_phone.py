"""The page as a newcomer meets it, at a desktop and on a phone, in headless Chromium over its
debugging protocol: the start screen (the game's name, its controls, a Play button over the
first frame), the whole field inside the visible page in a phone's portrait and landscape, a
drag that moves the fighter by its length, a held finger that fires, the pause and sound
buttons, fullscreen, and the paused page dimmed. Screenshots of each view land in the work
folder's shots/ for a look.

    web_phone.py URL_OF_THE_PAGE WORK_FOLDER
"""

import base64
import os
import sys
import time

from cdp import Browser, Checks, probe

BASE, WORK = sys.argv[1], sys.argv[2]
SHOTS = os.path.join(WORK, "shots")
os.makedirs(SHOTS, exist_ok=True)
FIELD_WIDTH, FIELD_HEIGHT = 600, 720
check = Checks()


def shot(page, name):
    data = page.send("Page.captureScreenshot", format="png")["data"]
    with open(os.path.join(SHOTS, name + ".png"), "wb") as out:
        out.write(base64.b64decode(data))


def box(page, selector):
    return page.evaluate(f"(() => {{ const r = document.querySelector({selector!r})"
                         ".getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; })()")


def view(page, width, height, scale, mobile):
    page.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
              deviceScaleFactor=scale, mobile=mobile)
    page.send("Emulation.setTouchEmulationEnabled", enabled=mobile, maxTouchPoints=5)


def open_page(browser, width, height, scale, mobile):
    page = browser.open("about:blank")
    view(page, width, height, scale, mobile)
    page.navigate(BASE + "/index.html?play&probe")
    page.wait_for("!document.getElementById('ready').hidden", 180, "the Play button")
    return page


def play(page):
    page.send("Runtime.evaluate", expression="document.getElementById('play').click()",
              userGesture=True)
    page.wait_for("/^gryvel steps=[1-9]/.test(document.title)", 60, "the game steps")


def whole_field(page, width, height, what):
    left, top, right, bottom = box(page, "#screen")
    shape = (right - left) / max(1, bottom - top)
    check(left >= -0.5 and top >= -0.5 and right <= width + 0.5 and bottom <= height + 0.5
          and abs(shape - FIELD_WIDTH / FIELD_HEIGHT) < 0.01 and right - left > 0.8 * min(
              width, height * FIELD_WIDTH / FIELD_HEIGHT),
          f"{what}: the field at {left:.0f},{top:.0f} to {right:.0f},{bottom:.0f} in {width} x {height}")


with Browser(WORK, ["--autoplay-policy=no-user-gesture-required"]) as browser:
    # The start screen at a desktop's size: the name, the controls, Play, over the first frame.
    page = open_page(browser, 1280, 900, 1, False)
    heading = page.evaluate("document.querySelector('h1').textContent")
    controls = page.evaluate("[...document.querySelectorAll('#controls li')].map((li) => li.textContent)")
    buttons = page.evaluate("document.querySelectorAll('button').length")
    check(heading == "GRYVEL", f"the start screen's heading: {heading!r}")
    check(len(controls) == 3 and all(any(word in line for line in controls)
                                     for word in ("Keyboard", "Game pad", "Touch")),
          f"the controls listed: {controls}")
    check(page.evaluate("!document.getElementById('screen').hidden"), "the first frame behind it")
    check(buttons >= 4, f"{buttons} buttons (Play, pause, sound, fullscreen)")
    steps = probe(page).get("steps", 0)
    time.sleep(1)
    check(probe(page).get("steps", 0) == steps, "the game waits for Play")
    whole_field(page, 1280, 900, "1280 x 900")
    shot(page, "start-1280x900")
    play(page)
    page.key("f", True)
    page.key("f", False)
    full = page.wait_for("document.fullscreenElement !== null", 5, "fullscreen after F")
    check(bool(full), "F: fullscreen")
    page.key("f", True)
    page.key("f", False)
    page.wait_for("document.fullscreenElement === null", 5, "back from fullscreen after F")
    page.send("Runtime.evaluate", expression="document.getElementById('fullscreen').click()",
              userGesture=True)
    check(bool(page.wait_for("document.fullscreenElement !== null", 5, "fullscreen button")),
          "the fullscreen button: fullscreen")
    page.close()

    for name, width, height in (("portrait", 390, 844), ("landscape", 844, 390)):
        page = open_page(browser, width, height, 3, True)
        whole_field(page, width, height, f"phone {name}, start screen")
        left, top, right, bottom = box(page, "#card")
        check(left >= 0 and right <= width and top >= 0 and bottom <= height,
              f"phone {name}: the start card inside the screen")
        shot(page, f"start-phone-{name}")
        play(page)
        whole_field(page, width, height, f"phone {name}, playing")
        # The first frame came from the 1x pictures; the 2x ones make the frames sharp later.
        page.wait_for("/density=2.0/.test(document.title)", 120, "density 2")
        sharp = page.wait_for("document.getElementById('screen').width", 10, "a frame")
        page.wait_for(f"document.getElementById('screen').width === {2 * FIELD_WIDTH}", 30,
                      "a frame at density 2")
        check(True, f"phone {name}: the frames at density 2 once the 2x pictures are in "
                    f"(the canvas {sharp} px wide before)")
        left, top, right, bottom = box(page, "#screen")
        scale = (right - left) / FIELD_WIDTH

        # A drag from the middle of the field, past the cover: the fighter moves by the
        # drag's length.
        page.wait_for("Number(/steps=(\\d+)/.exec(document.title)[1]) > 130", 60, "past the cover")
        x0, y0 = probe(page)["x"], probe(page)["y"]
        cx, cy = (left + right) / 2, top + (bottom - top) * 0.5
        drag = -120 * scale  # 120 field px to the left
        page.touch("touchStart", [(cx, cy)])
        for i in range(1, 11):
            page.touch("touchMove", [(cx + drag * i / 10, cy)])
            time.sleep(0.05)
        time.sleep(1.0)
        moved = probe(page)
        shot(page, f"touch-held-phone-{name}")
        page.touch("touchEnd", [])
        check(abs((moved["x"] - x0) - (-120)) <= 8 and abs(moved["y"] - y0) <= 8,
              f"phone {name}: a drag of 120 field px left moved the fighter from {x0} to {moved['x']}")
        check(moved["shots"] > 0 and moved["cues"] >= 0,
              f"phone {name}: a held finger fires ({moved['shots']:.0f} shots flying)")

        # The buttons in the corner: pause (the page dims), sound.
        page.send("Runtime.evaluate", expression="document.getElementById('pause').click()",
                  userGesture=True)
        time.sleep(0.3)
        dimmed = page.evaluate("document.getElementById('stage').classList.contains('dim')")
        check(probe(page)["paused"] == 1 and dimmed, f"phone {name}: the pause button pauses, dimmed")
        shot(page, f"paused-phone-{name}")
        # (the page keeps the last visit's sound setting: the button turns it over)
        muted = probe(page)["muted"]
        page.send("Runtime.evaluate", expression="document.getElementById('sound').click()",
                  userGesture=True)
        time.sleep(0.2)
        check(probe(page)["muted"] == 1 - muted,
              f"phone {name}: the sound button turns the sound {'on' if muted else 'off'}")
        page.close()

if check.failed:
    print(f"FAIL: {len(check.failed)} of the page's phone and start cases")
    sys.exit(1)
