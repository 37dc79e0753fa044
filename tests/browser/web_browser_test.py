#!/usr/bin/python3
"""The web build in Debian's headless Chromium with SwiftShader WebGL, driven over WebDriver.

    web_browser_test.py SITE_DIR [unittest arguments]

Serves SITE_DIR (build/web) on a loopback port with a stand-in ad endpoint, and plays the games
through the page's test hook (window.minigames). Waits only on the page's own frame counter.
Exits 77 (skipped) when the site has not been built.
"""
import io
import json
import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from web_serve import AD_REPLY, PageServer  # noqa: E402

SITE = None
SKIPPED = 77
FRAME_WAIT_SECONDS = 120  # a bound on waiting, far above what any frame takes
SECONDS_OF_PLAY = 5
FRAMES_A_SECOND = 60
INIT_ADS_CALL = 0
SHOW_ADS_CALL = 1
VIEWS = ["G1_MainGameView", "G2_MainGameView", "G3_MainGameView", "G4_MainGameView",
         "H1_MainGameView", "H2_MainGameView", "H3_MainGameView", "H4_MainGameView"]


def walk(node):
    yield node
    for child in node.get("children", []):
        yield from walk(child)


def visible_walk(node):
    if not node.get("visible", True):
        return
    yield node
    for child in node.get("children", []):
        yield from visible_walk(child)


def centre(node):
    x, y, w, h = node["worldBox"]
    return x + w / 2, y + h / 2


class Page:
    """One Chromium with a fresh profile, showing the page."""

    def __init__(self):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        self.server = PageServer(SITE).start_in_background()
        self.profile = tempfile.TemporaryDirectory(prefix="minigames-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        arguments = [
            "--headless=new",
            # WebGL without a GPU: ANGLE on SwiftShader, Chromium's CPU implementation.
            "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--no-first-run",
            "--window-size=540,960",
            "--user-data-dir=" + self.profile.name,
        ]
        if os.geteuid() == 0:
            arguments.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        for argument in arguments:
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)

    def close(self):
        self.driver.quit()
        self.server.shutdown()
        self.server.server_close()
        self.profile.cleanup()

    def open(self, game):
        self.driver.get("%s?game=%d" % (self.server.url, game))
        self.wait_frames(1)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def frames(self):
        return self.js("return window.minigames && window.minigames.ready ? window.minigames.frames() : 0")

    def wait_frames(self, count):
        """Waits until the page has run count more frames than now (at least one frame in all)."""
        target = max(1, self.frames() + count)
        deadline = time.monotonic() + FRAME_WAIT_SECONDS
        while self.frames() < target:
            if time.monotonic() > deadline:
                raise AssertionError("the page ran no more than %d frames" % self.frames())
            time.sleep(0.02)

    def tree(self):
        return json.loads(self.js("return window.minigames.dumpTree()"))

    def tap(self, x, y):
        self.js("window.minigames.tap(arguments[0], arguments[1])", x, y)
        self.wait_frames(2)

    def button(self, text):
        for node in visible_walk(self.tree()["scene"]):
            if node["type"].startswith("MenuItem") and any(
                    child.get("text") == text for child in walk(node)):
                return node
        raise AssertionError("no visible button says %r" % text)

    def tap_label(self, text):
        self.tap(*centre(self.button(text)))

    def page_point(self, x, y):
        """A design point (origin bottom left) in the page's CSS pixels."""
        box = self.js("var r = document.getElementById('canvas').getBoundingClientRect();"
                      "return [r.left, r.top, r.width, r.height]")
        return box[0] + x / 720 * box[2], box[1] + (1 - y / 1280) * box[3]

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    def click_with_mouse(self, x, y):
        px, py = self.page_point(x, y)
        for kind in ("mousePressed", "mouseReleased"):
            self.cdp("Input.dispatchMouseEvent", type=kind, x=px, y=py, button="left", clickCount=1)
        self.wait_frames(2)

    def touch(self, kind, points):
        """Sends a touch event with the fingers now on the screen, a list of (id, design x, design y);
        a finger missing from the previous list has been lifted."""
        touch_points = []
        for finger, x, y in points:
            px, py = self.page_point(x, y)
            touch_points.append({"x": px, "y": py, "id": finger})
        self.cdp("Input.dispatchTouchEvent", type=kind, touchPoints=touch_points)

    def console_errors(self):
        return [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]


def score_label_path(tree):
    """The child indices that lead to the label saying "Score: N"."""
    def search(node, path):
        if node["type"] == "Label" and node.get("text", "").startswith("Score: "):
            return path
        for index, child in enumerate(node.get("children", [])):
            found = search(child, path + [index])
            if found is not None:
                return found
        return None
    return search(tree["scene"], [])


def score_at(tree, path):
    """The number the score label shows ("Score: N", or N alone as some games show it)."""
    node = tree["scene"]
    for index in path:
        node = node["children"][index]
    return int(node["text"].rsplit(" ", 1)[-1])


def distinct_colours(png):
    from PIL import Image

    return len(set(Image.open(io.BytesIO(png)).convert("RGB").getdata()))


class WebBuildTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.page = Page()

    @classmethod
    def tearDownClass(cls):
        cls.page.close()

    def setUp(self):
        # Each case starts from an empty store, on a page of the site's own origin.
        self.page.driver.get(self.page.server.url)
        self.page.js("localStorage.clear()")
        self.page.driver.get_log("browser")

    def play(self, game, view, taps=()):
        """Starts the game, plays SECONDS_OF_PLAY seconds of frames tapping the named controls, and
        returns the scores seen."""
        page = self.page
        page.open(game)
        page.tap_label("START GAME")
        path = score_label_path(page.tree())
        self.assertIsNotNone(path, "no score label")
        scores = []
        for _ in range(SECONDS_OF_PLAY * 4):
            tree = page.tree()
            for node in visible_walk(tree["scene"]):
                if node["type"] in taps:
                    page.tap(*centre(node))
            page.wait_frames(FRAMES_A_SECOND // 4)
            scores.append(score_at(page.tree(), path))
        tree = page.tree()
        types = {node["type"] for node in visible_walk(tree["scene"])}
        self.assertIn(view, types)
        return scores

    def assert_drawn(self):
        self.assertGreater(distinct_colours(self.page.driver.get_screenshot_as_png()), 16,
                           "the screenshot is blank")

    def test_h4_runs_scores_and_draws(self):
        scores = self.play(8, "H4_MainGameView")
        self.assertGreater(max(scores), 0, "H4's score never moved: %s" % scores)
        self.assert_drawn()
        self.assertEqual([], self.page.console_errors())
        # The figures docs/PERFORMANCE.md reports; informative, never asserted.
        first_frame = self.page.js("return window.minigames.firstFrameMs")
        frame_times = sorted(self.page.js("return window.minigames.frameTimesMs()"))
        print("\nH4 in this browser: first frame %.0f ms after navigation; median frame %.2f ms over %d frames"
              % (first_frame, frame_times[len(frame_times) // 2], len(frame_times)), file=sys.stderr)

    def test_g3_runs_scores_and_draws(self):
        # Every food button in turn: the right one for the order among them each time.
        scores = self.play(3, "G3_MainGameView", taps=("G3_FoodBtn",))
        self.assertGreater(max(scores), 0, "G3's score never moved: %s" % scores)
        self.assert_drawn()
        self.assertEqual([], self.page.console_errors())

    def test_coins_spent_in_h4_survive_a_reload(self):
        page = self.page
        page.open(8)
        page.tap_label("START GAME")
        before = page.tree()["gold"]
        # A round starts with one ball: the first press uses it, the second buys the next.
        ball = next(node for node in visible_walk(page.tree()["scene"])
                    if node["type"] == "MenuItemImage" and node["worldBox"][1] < 200)
        page.tap(*centre(ball))
        page.tap(*centre(ball))
        self.assertEqual(before - 3, page.tree()["gold"])
        page.driver.refresh()
        page.wait_frames(1)
        self.assertEqual(before - 3, page.tree()["gold"])

    def test_corrupt_stored_settings_fall_back_to_the_defaults(self):
        page = self.page
        page.open(8)
        default_gold = page.tree()["gold"]
        page.js("localStorage.setItem('minigames/settings', 'minigames-settings 1\\ngold=999\\nchecksum 0\\n');"
                "localStorage.removeItem('minigames/settings.bak')")
        page.driver.refresh()
        page.wait_frames(1)
        self.assertEqual(default_gold, page.tree()["gold"])
        self.assertIsNotNone(page.js("return localStorage.getItem('minigames/settings.corrupt')"))

    def test_ad_request_goes_to_the_page_origin_and_its_call_out_reaches_the_page_hook(self):
        page = self.page
        page.open(8)
        page.wait_frames(30)
        self.assertIn("g=g8&os=0", page.server.ad_queries)
        calls = page.js("return window.minigamesHost.calls")
        ids = [call[0] for call in calls]
        self.assertIn(INIT_ADS_CALL, ids)
        self.assertIn(AD_REPLY["key"], " ".join(call[1] for call in calls))

    def test_every_game_starts_with_a_mouse_click_and_plays_without_console_errors(self):
        start_texts = {1: "Start"}
        for game, view in enumerate(VIEWS, start=1):
            with self.subTest(game=game):
                page = self.page
                page.open(game)
                self.assertTrue(self.start_screen_shown())
                page.click_with_mouse(*centre(page.button(start_texts.get(game, "START GAME"))))
                page.wait_frames(FRAMES_A_SECOND)
                types = {node["type"] for node in visible_walk(page.tree()["scene"])}
                self.assertIn(view, types)
                self.assertFalse(self.start_screen_shown())
                self.assertEqual([], page.console_errors())

    def start_screen_shown(self):
        return any(node["type"].endswith("_PreGame") for node in visible_walk(self.page.tree()["scene"]))

    def test_music_starts_with_the_first_click_as_browsers_require(self):
        page = self.page
        page.open(8)
        state = ("var audio = Module.minigamesAudio;"
                 "return [audio.context ? audio.context.state : 'none', audio.music ? audio.music.state : 'none',"
                 " !!(audio.music && audio.music.source)]")
        self.assertEqual(["none", "playing", False], page.js(state))
        page.click_with_mouse(*centre(page.button("START GAME")))
        page.wait_frames(30)  # the track decodes meanwhile
        self.assertEqual(["running", "playing", True], page.js(state))

    def test_a_second_finger_presses_a_button_while_the_first_is_down(self):
        page = self.page
        page.open(8)
        start = centre(page.button("START GAME"))
        resting = (1, 360.0, 1100.0)
        page.touch("touchStart", [resting])
        page.wait_frames(2)
        page.touch("touchStart", [resting, (2,) + start])
        page.wait_frames(2)
        self.assertTrue(self.start_screen_shown())
        page.touch("touchEnd", [])
        page.wait_frames(2)
        self.assertFalse(self.start_screen_shown())

    def test_a_hidden_page_stops_the_frames_and_a_shown_one_runs_them_again(self):
        page = self.page
        page.open(8)
        switch = ("Object.defineProperty(document, 'hidden', {value: arguments[0], configurable: true});"
                  "Object.defineProperty(document, 'visibilityState',"
                  " {value: arguments[0] ? 'hidden' : 'visible', configurable: true});"
                  "document.dispatchEvent(new Event('visibilitychange'))")
        page.js(switch, True)
        hidden_at = json.loads(page.js("return window.minigames.dumpTree()"))["frame"]
        time.sleep(0.5)  # real time passes in the background; the engine must not count it
        self.assertEqual(hidden_at, page.tree()["frame"])
        page.js(switch, False)
        page.wait_frames(5)
        self.assertGreater(page.tree()["frame"], hidden_at)

    def test_free_coin_button_shows_the_stand_in_advertisement_until_clicked(self):
        page = self.page
        page.open(8)
        page.click_with_mouse(*centre(page.button("Free coin")))
        self.assertIn(SHOW_ADS_CALL, [call[0] for call in page.js("return window.minigamesHost.calls")])
        self.assertFalse(page.js("return document.getElementById('ad').hidden"))
        page.driver.find_element("id", "ad").click()
        self.assertTrue(page.js("return document.getElementById('ad').hidden"))

    def test_picker_links_every_game(self):
        page = self.page
        links = page.js("return Array.from(document.querySelectorAll('#picker a')).map(a => a.search)")
        self.assertEqual(["?game=%d" % n for n in range(1, 9)], links)


def main():
    global SITE
    if len(sys.argv) < 2:
        sys.exit("usage: web_browser_test.py SITE_DIR [unittest arguments]")
    SITE = sys.argv.pop(1)
    if not os.path.isfile(os.path.join(SITE, "minigames.wasm")):
        print("skipped: %s holds no web build; run bash tools/web.sh --no-serve" % SITE)
        sys.exit(SKIPPED)
    unittest.main()


if __name__ == "__main__":
    main()
