#!/usr/bin/python3
"""The web build in Debian's headless Chromium with SwiftShader WebGL, driven over WebDriver.

    web_browser_test.py SITE_DIR [unittest arguments]

Serves SITE_DIR (build/web) on a loopback port with a stand-in ad endpoint, and plays the games
through the page's test hook (window.minigames), in one browser for every case. Waits only on the
page's own events (its frame counter, its first frame, its offline copy), with a deadline. The
network, the phone's screen and its touches are the browser's own emulation (DevTools protocol).
Exits 77 (skipped) when the site has not been built. MINIGAMES_WEB_FAST3G=1 also measures the first
frame on emulated Fast 3G (printed, for docs/PERFORMANCE.md).
"""
import io
import json
import os
import shutil
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from web_serve import AD_REPLY, PageServer  # noqa: E402

SITE = None
SKIPPED = 77
FRAME_WAIT_SECONDS = 120  # a bound on waiting, far above what any frame takes
FIRST_FRAME_ON_4G_MS = 2000
# The browser's network emulation: bytes a second down and up, and the latency added to each request.
NETWORKS = {
    "4G": {"downloadThroughput": 9e6 / 8, "uploadThroughput": 1.5e6 / 8, "latency": 60},
    "Fast 3G": {"downloadThroughput": 1.6e6 / 8 * 0.9, "uploadThroughput": 0.75e6 / 8 * 0.9, "latency": 562.5},
}
PHONE = (390, 844, 3)  # CSS pixels and device pixels a CSS pixel
DESIGN_HEIGHT = 1280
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
        self.wait_started()

    def refresh(self):
        self.driver.refresh()
        self.wait_started()

    def wait_started(self):
        """Waits for the first frame of the game the page launched, then one more."""
        self.wait_for("return window.minigames && window.minigames.firstFrameMs !== null")
        self.wait_frames(1)

    def wait_for(self, script, *args):
        deadline = time.monotonic() + FRAME_WAIT_SECONDS
        while not self.js(script, *args):
            if time.monotonic() > deadline:
                raise AssertionError("the page never came to: " + script)
            time.sleep(0.02)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def shown(self, element_id):
        return self.js("var e = document.getElementById(arguments[0]);"
                       "return !!e && !e.hidden && getComputedStyle(e).display != 'none'", element_id)

    def key(self, key, code, key_code):
        for kind in ("keyDown", "keyUp"):
            self.cdp("Input.dispatchKeyEvent", type=kind, key=key, code=code, windowsVirtualKeyCode=key_code)

    def emulate_network(self, name):
        """One of NETWORKS, or None for the plain loopback; "offline" cuts it."""
        self.cdp("Network.enable")
        if name == "offline":
            conditions = {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1}
        else:
            conditions = dict(NETWORKS.get(name, {"downloadThroughput": -1, "uploadThroughput": -1, "latency": 0}),
                              offline=False)
        self.cdp("Network.emulateNetworkConditions", **conditions)

    def forget_the_site(self):
        """As a browser that never saw the page: no service worker, caches or stored data."""
        self.driver.get("about:blank")
        self.cdp("Storage.clearDataForOrigin", origin=self.server.url.rstrip("/"), storageTypes="all")
        self.cdp("Network.clearBrowserCache")

    def emulate_phone(self, width, height, ratio):
        self.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio,
                 mobile=True)
        self.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def stop_emulating_phone(self):
        self.cdp("Emulation.clearDeviceMetricsOverride")
        self.cdp("Emulation.setTouchEmulationEnabled", enabled=False)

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
        width = self.tree()["scene"]["width"]  # the game's layout takes the window's shape
        return box[0] + x / width * box[2], box[1] + (1 - y / DESIGN_HEIGHT) * box[3]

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


def checksum_line(body):
    """The settings file's last line for body: FNV-1a 64 of its bytes, as the store writes it."""
    value = 0xcbf29ce484222325
    for byte in body.encode():
        value = ((value ^ byte) * 0x100000001b3) & 0xffffffffffffffff
    return "checksum %016x\n" % value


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
        # Each case starts from an empty store, on a small file of the site's own origin.
        self.page.driver.get(self.page.server.url + "manifest.webmanifest")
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
        page.refresh()
        self.assertEqual(before - 3, page.tree()["gold"])

    def test_corrupt_stored_settings_fall_back_to_the_defaults(self):
        page = self.page
        page.open(8)
        default_gold = page.tree()["gold"]
        page.js("localStorage.setItem('minigames/settings', 'minigames-settings 1\\ngold=999\\nchecksum 0\\n');"
                "localStorage.removeItem('minigames/settings.bak')")
        page.refresh()
        self.assertEqual(default_gold, page.tree()["gold"])
        self.assertIsNotNone(page.js("return localStorage.getItem('minigames/settings.corrupt')"))

    def test_a_stored_entry_that_names_no_file_is_skipped_and_the_coins_are_kept(self):
        page = self.page
        page.open(8)
        body = "minigames-settings 1\ngold=123\n"
        page.js("localStorage.setItem('minigames/..', 'junk');"
                "localStorage.setItem('minigames/a/b', 'junk');"
                "localStorage.setItem('minigames/settings', arguments[0]);"
                "localStorage.removeItem('minigames/settings.bak')", body + checksum_line(body))
        page.driver.get_log("browser")
        page.driver.refresh()
        page.wait_frames(2)
        self.assertEqual(123, page.tree()["gold"])
        warnings = [entry["message"] for entry in page.driver.get_log("browser") if "settings-9821" in entry["message"]]
        self.assertEqual(2, len(warnings), warnings)
        self.assertIn("gold=123", page.js("return localStorage.getItem('minigames/settings')"))
        self.assertIsNone(page.js("return localStorage.getItem('minigames/settings.lock')"))

    def test_an_ad_reply_over_the_cap_is_aborted_before_the_heap_holds_it(self):
        page = self.page
        page.open(8)
        heap = "return (typeof wasmMemory !== 'undefined' ? wasmMemory.buffer : HEAP8.buffer).byteLength"
        before = page.js(heap)
        size = 300 * 1024 * 1024
        for with_length in (True, False):
            with self.subTest(content_length=with_length):
                page.server.oversized_sent.clear()
                page.server.oversized_ad_reply = (size, with_length)
                page.open(8)
                deadline = time.monotonic() + FRAME_WAIT_SECONDS
                while not page.server.oversized_sent:
                    self.assertLess(time.monotonic(), deadline, "the oversized reply never ended")
                    page.wait_frames(10)
                page.wait_frames(30)
                self.assertLess(page.server.oversized_sent[0], size, "the transfer ran to its end")
                self.assertLess(page.js(heap), before + 64 * 1024 * 1024, "the wasm heap took the reply")
                self.assertIn("H4_MainGameView", {node["type"] for node in walk(page.tree()["scene"])})
        page.server.oversized_ad_reply = None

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

    def test_a_hidden_page_stops_the_frames_and_comes_back_on_the_pause_screen(self):
        page = self.page
        page.open(8)
        page.tap_label("START GAME")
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
        page.button("CONTINUE")  # the round waits on its pause screen
        page.tap_label("CONTINUE")
        self.assertRaises(AssertionError, page.button, "CONTINUE")

    def test_free_coin_button_shows_the_stand_in_advertisement_until_clicked(self):
        page = self.page
        page.open(8)
        page.click_with_mouse(*centre(page.button("Free coin")))
        self.assertIn(SHOW_ADS_CALL, [call[0] for call in page.js("return window.minigamesHost.calls")])
        self.assertTrue(page.shown("ad"))
        page.driver.find_element("id", "ad").click()  # anywhere but its button: it stays
        self.assertTrue(page.shown("ad"))
        page.driver.find_element("id", "ad-close").click()
        self.assertFalse(page.shown("ad"))

    def test_the_touch_that_opens_the_stand_in_does_not_close_it(self):
        page = self.page
        page.emulate_phone(*PHONE)
        try:
            page.open(8)
            free_coin = centre(page.button("Free coin"))
            page.touch("touchStart", [(1,) + free_coin])
            page.touch("touchEnd", [])
            page.wait_frames(FRAMES_A_SECOND // 2)
            self.assertIn(SHOW_ADS_CALL, [call[0] for call in page.js("return window.minigamesHost.calls")])
            self.assertTrue(page.shown("ad"), "the tap's own click closed the stand-in")
            box = page.js("var r = document.getElementById('ad-close').getBoundingClientRect();"
                          "return [r.left + r.width / 2, r.top + r.height / 2]")
            for kind, points in (("touchStart", [{"x": box[0], "y": box[1], "id": 1}]), ("touchEnd", [])):
                page.cdp("Input.dispatchTouchEvent", type=kind, touchPoints=points)
            page.wait_frames(2)
            self.assertFalse(page.shown("ad"))
        finally:
            page.stop_emulating_phone()

    def test_picker_shows_every_game_with_its_picture_goal_and_controls_and_the_coins(self):
        page = self.page
        page.driver.get(page.server.url)
        page.wait_for("return !document.getElementById('coins').hidden")
        self.assertEqual("Coins: 50", page.js("return document.getElementById('coins').textContent"))
        cards = page.js("return Array.from(document.querySelectorAll('#picker a')).map(a => ["
                        " a.search, a.querySelector('img').getAttribute('src'), a.textContent])")
        games = page.js("return window.minigamesSite.games")
        self.assertEqual(["?game=%d" % n for n in range(1, len(games) + 1)], [card[0] for card in cards])
        for card, game in zip(cards, games):
            self.assertEqual("pictures/%s.png" % game["code"], card[1])
            for text in (game["name"], game["goal"], game["controls"]):
                self.assertIn(text, card[2])
        page.js("document.querySelectorAll('#picker img').forEach(i => i.loading = 'eager')")
        page.wait_for("return Array.from(document.querySelectorAll('#picker img')).every(i => i.complete)")
        self.assertTrue(page.js("return Array.from(document.querySelectorAll('#picker img'))"
                                ".every(i => i.naturalWidth == 270 && i.naturalHeight == 480)"))
        # A card opens its game on the same page, which the browser's back leaves again.
        page.driver.find_elements("css selector", "#picker a")[2].click()
        page.wait_started()
        self.assertIn("G3_MainGameView", {node["type"] for node in walk(page.tree()["scene"])})
        page.driver.back()
        page.wait_for("return !document.getElementById('picker').hidden")
        self.assertFalse(page.shown("stage"))

    def test_a_first_visit_on_4g_shows_progress_then_game_8_within_two_seconds_with_two_packs(self):
        page = self.page
        figures = {}
        networks = [None, "4G"] + (["Fast 3G"] if os.environ.get("MINIGAMES_WEB_FAST3G") else [])
        try:
            for network in networks:
                page.forget_the_site()
                page.emulate_network(network)
                asked_before = len(page.server.requested)
                page.driver.get(page.server.url + "?game=8")
                page.wait_started()
                figures[network or "loopback"] = first = page.js("return window.minigames.firstFrameMs")
                progress = page.js("return window.minigames.progress")
                packs = sorted(path for path in page.server.requested[asked_before:] if path.startswith("/packs/"))
                site = page.js("return window.minigamesSite")
                with self.subTest(network=network or "loopback"):
                    wanted = sorted("/" + site["packs"][name]["url"] for name in (site["sharedPack"], "g8"))
                    self.assertEqual(wanted, packs, "only the shared pack and game 8's")
                    # The loading screen counted bytes on its way to the first frame.
                    partial = [entry for entry in progress if 0 < entry[1] < entry[2] and entry[0] < first]
                    self.assertTrue(partial, "no progress shown before the first frame: %s" % progress[:5])
                    self.assertEqual(progress[-1][1], progress[-1][2])
                    if network == "4G":
                        self.assertLess(first, FIRST_FRAME_ON_4G_MS)
        finally:
            page.emulate_network(None)
        print("\nfirst frame of game 8 after navigation, first visit: " +
              ", ".join("%s %.0f ms" % item for item in figures.items()), file=sys.stderr)

    def test_a_second_visit_without_a_network_starts_from_the_service_workers_cache(self):
        page = self.page
        page.forget_the_site()
        page.open(8)
        page.wait_for("return window.minigames.offlineReady")
        try:
            page.emulate_network("offline")
            asked_before = len(page.server.requested)
            page.open(8)
            self.assertEqual([], page.server.requested[asked_before:], "the second visit reached the server")
            self.assertIn("H4_MainGameView", {node["type"] for node in walk(page.tree()["scene"])})
            page.tap_label("START GAME")
            self.assertGreater(page.tree()["frame"], 0)
            caches = page.js("return caches.keys()")
            self.assertEqual(["minigames-" + page.js("return window.minigamesSite.build")], caches)
        finally:
            page.emulate_network(None)
        # Back online, under the worker, the ad request still goes to the server, never to a cache.
        asked_before = len(page.server.ad_queries)
        page.open(8)
        self.assertTrue(page.js("return !!navigator.serviceWorker.controller"))
        page.wait_for("return window.minigamesHost.calls.some(call => call[0] == arguments[0])", INIT_ADS_CALL)
        self.assertEqual(["g=g8&os=0"], page.server.ad_queries[asked_before:])
        cached = page.js("return caches.keys()"
                         ".then(names => Promise.all(names.map(n => caches.open(n).then(c => c.keys()))))"
                         ".then(lists => [].concat(...lists).map(r => r.url))")
        self.assertFalse([url for url in cached if "/ads/" in url])

    def test_a_new_build_replaces_the_cache_of_the_old_one_whole(self):
        page = self.page
        with tempfile.TemporaryDirectory(prefix="minigames-site-") as folder:
            site = os.path.join(folder, "site")
            shutil.copytree(SITE, site)
            server = PageServer(site).start_in_background()
            try:
                page.driver.get(server.url + "?game=8")
                page.wait_started()
                page.wait_for("return window.minigames.offlineReady")
                old = page.js("return window.minigamesSite.build")
                self.assertEqual(["minigames-" + old], page.js("return caches.keys()"))
                # The next build: every file that carries the version says another.
                new = "next" + old[4:]
                for name in ("sw.js", "games.js"):
                    path = os.path.join(site, name)
                    with open(path) as file:
                        text = file.read()
                    with open(path, "w") as file:
                        file.write(text.replace(old, new))
                    if os.path.exists(path + ".gz"):
                        os.remove(path + ".gz")
                page.js("return navigator.serviceWorker.getRegistration().then(r => r.update())")
                page.wait_for("return caches.keys().then(k => k.length == 1 && k[0] == arguments[0])",
                              "minigames-" + new)
                page.refresh()
                page.wait_for("return window.minigames.offlineReady")
                self.assertEqual(new, page.js("return window.minigamesSite.build"))
                kept = page.js("return caches.open(arguments[0]).then(c => c.keys())"
                               ".then(k => k.map(r => new URL(r.url).pathname))", "minigames-" + new)
                self.assertIn("/minigames.wasm", kept)
                self.assertIn("/" + page.js("return window.minigamesSite.packs.g8.url"), kept)
            finally:
                server.shutdown()
                server.server_close()

    def test_a_failed_download_says_so_and_its_retry_starts_the_game(self):
        page = self.page
        page.forget_the_site()
        page.cdp("Network.enable")
        page.cdp("Network.setBlockedURLs", urls=["*/packs/g8.*"])
        try:
            page.driver.get(page.server.url + "?game=8")
            page.wait_for("return !document.getElementById('loading-error').hidden")
            self.assertIn("download failed", page.js("return document.getElementById('loading-error-text').textContent"))
            self.assertTrue(page.shown("loading"))
            self.assertFalse(page.shown("stage"))
        finally:
            page.cdp("Network.setBlockedURLs", urls=[])
        page.driver.find_element("id", "retry").click()
        page.wait_started()
        self.assertIn("H4_MainGameView", {node["type"] for node in walk(page.tree()["scene"])})
        # The loading screen said what was coming.
        game = page.js("return window.minigamesSite.games[7]")
        self.assertEqual(game["name"], page.js("return document.getElementById('loading-name').textContent"))
        self.assertTrue(page.js("return document.getElementById('loading-picture').src.endsWith(arguments[0])",
                                game["picture"]))
        self.assertEqual(page.js("return window.minigamesSite.title"),
                         page.js("return document.querySelector('#loading .title').textContent"))

    def test_esc_and_the_browsers_back_pause_a_round_then_return_to_the_picker(self):
        page = self.page
        page.open(8)
        page.tap_label("START GAME")
        page.driver.back()
        page.wait_for("return !!history.state && history.state.guard")
        page.wait_frames(2)
        page.button("CONTINUE")
        self.assertTrue(page.shown("stage"))
        page.key("Escape", "Escape", 27)
        page.wait_for("return !document.getElementById('picker').hidden")
        self.assertFalse(page.shown("stage"))
        self.assertNotIn("game=", page.js("return location.search"))

    def test_m_mutes_for_the_visit_and_says_so(self):
        page = self.page
        page.open(8)
        self.assertFalse(page.shown("muted"))
        page.key("m", "KeyM", 77)
        page.wait_frames(2)
        self.assertTrue(page.shown("muted"))
        # Another game of the same visit stays silent.
        page.key("Escape", "Escape", 27)
        page.wait_for("return !document.getElementById('picker').hidden")
        page.driver.find_elements("css selector", "#picker a")[3].click()
        page.wait_for("return !document.getElementById('stage').hidden")
        page.wait_frames(2)
        self.assertTrue(page.shown("muted"))
        page.key("m", "KeyM", 77)
        page.wait_frames(2)
        self.assertFalse(page.shown("muted"))

    def test_a_390_by_844_phone_fills_its_screen_with_the_game_laid_out_for_it(self):
        page = self.page
        width, height, ratio = PHONE
        page.emulate_phone(width, height, ratio)
        try:
            page.open(8)
            box = page.js("var r = document.getElementById('canvas').getBoundingClientRect();"
                          "return [r.left, r.top, r.width, r.height]")
            self.assertAlmostEqual(width, box[2], delta=0.5)
            bars = (height - box[3]) / 2
            self.assertLessEqual(bars, 11, "bars of %.1f px above and below" % bars)
            self.assertAlmostEqual(bars, box[1], delta=0.5)  # centred
            # The game took the phone's shape (just past the narrowest): narrower than 9:16.
            scene_width = page.tree()["scene"]["width"]
            self.assertAlmostEqual(DESIGN_HEIGHT * box[2] / box[3], scene_width, delta=1)
            self.assertLess(scene_width, 700)
            self.assertFalse(page.shown("rotate"))
            # Nothing of the page scrolls, zooms or selects under the fingers during play.
            self.assertEqual(["none", "none", "none"], page.js(
                "return [document.body, document.getElementById('canvas'), document.getElementById('ad')]"
                ".map(e => getComputedStyle(e).touchAction)"))
            self.assertEqual("none", page.js("return getComputedStyle(document.body).userSelect"))
            self.assertIn("viewport-fit=cover", page.js("return document.querySelector('meta[name=viewport]').content"))
            print("\n390 x 844 phone: canvas %.0f x %.1f CSS px, bars of %.1f px; the layout %g points wide"
                  % (box[2], box[3], bars, scene_width), file=sys.stderr)
        finally:
            page.stop_emulating_phone()

    def test_a_phone_in_landscape_shows_the_rotate_notice(self):
        page = self.page
        width, height, ratio = PHONE
        page.emulate_phone(height, width, ratio)
        try:
            page.open(8)
            self.assertTrue(page.shown("rotate"))
        finally:
            page.stop_emulating_phone()

    def test_the_page_is_installable_with_the_manifests_icons(self):
        page = self.page
        page.open(8)
        manifest = page.js("return fetch('manifest.webmanifest').then(r => r.json())")
        self.assertEqual("portrait", manifest["orientation"])
        self.assertIn(manifest["display"], ("fullscreen", "standalone"))
        self.assertTrue(manifest["theme_color"])
        sizes = page.js("return Promise.all(arguments[0].map(icon => new Promise(done => {"
                        " var image = new Image(); image.onload = () => done(image.naturalWidth + 'x' + image.naturalHeight);"
                        " image.onerror = () => done('broken'); image.src = icon.src; })))", manifest["icons"])
        self.assertEqual([icon["sizes"] for icon in manifest["icons"]], sizes)
        page.wait_for("return window.minigames.offlineReady")
        self.assertEqual([], page.cdp("Page.getInstallabilityErrors")["installabilityErrors"])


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
