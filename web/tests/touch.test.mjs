// The web build in headless Chromium on a phone-sized touch screen: taps, drags and two fingers at
// once reach the game's UI; the address's options run scripted scenes; the profile is kept.
import assert from "node:assert/strict";
import http from "node:http";
import { after, before, describe, test } from "node:test";
import {
  exitStatus,
  frames,
  objectCentre,
  openBrowser,
  openGame,
  phone,
  profileKey,
  setVisibility,
  stored,
  storedBytes,
  touch,
  waitForObject,
  withContext,
} from "./game_page.mjs";

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
});

describe("touch", () => {
  test("a tap on the template's PLAY switches to the game screen", () => withContext(session, async (where) => {
    const { page, lines } = await openGame(where, "scene=template");
    const play = await waitForObject(page, "PlayButton");
    assert.equal(await objectCentre(page, "MenuButton"), null, "the game screen shows before any tap");
    await touch(page, "touchStart", [play]);
    await frames(page, 3);
    await touch(page, "touchEnd", []);
    await page.waitForFunction(
      () => window.mokado.objectCentre("MenuButton") !== null && window.mokado.objectCentre("PlayButton") === null,
      { timeout: 60000 },
    );
    assert.ok(!lines.some((l) => l.startsWith("pageerror")), lines.join("\n"));
  }));

  test("a phone shows its fingers' hints and no key hints until a key is pressed; a finger turns them back", () => withContext(session, async (where) => {
    const { page, lines } = await openGame(where, "frames=100000");
    const play = await waitForObject(page, "PlayButton");
    assert.equal(await page.evaluate(() => window.mokado.text("KeyLegend")), null, "the menu names keys on a phone");
    assert.equal(await page.evaluate(() => window.mokado.text("FingerLegend")), "Swipe or drag to choose");
    await page.keyboard.press("ArrowRight");
    await frames(page, 3);
    assert.match(await page.evaluate(() => window.mokado.text("KeyLegend")) ?? "", /Enter: play/);
    assert.equal(await page.evaluate(() => window.mokado.text("FingerLegend")), null);
    // A finger below the menu's buttons, where nothing is pressed.
    await touch(page, "touchStart", [{ x: play.x, y: phone.height - 4 }]);
    await touch(page, "touchEnd", []);
    await frames(page, 3);
    assert.equal(await page.evaluate(() => window.mokado.text("KeyLegend")), null, "a finger left the key hints on");
    assert.ok(!lines.some((l) => l.startsWith("pageerror")), lines.join("\n"));
  }));

  test("the sandbox's cards follow a finger drag sideways, and coast on after it", () => withContext(session, async (where) => {
    // On the virtual clock (a frame count is given) each page frame is 1/60 s of the game's time,
    // so the finger moves as fast in game time however slowly the browser draws.
    const { page } = await openGame(where, "scene=sandbox&frames=100000");
    const start = await waitForObject(page, "ITEM_1");
    const step = 10; // CSS pixels a frame; 13 steps stay within what the strip can scroll here
    const moveTo = async (i) => {
      await touch(page, "touchMove", [{ x: start.x - step * i, y: start.y }]);
      await frames(page, 1);
    };
    await touch(page, "touchStart", [start]);
    for (let i = 1; i <= 10; ++i) await moveTo(i);
    await frames(page, 2);
    const held = await objectCentre(page, "ITEM_1");
    // Under the finger, less the few pixels it travels before a press becomes a drag.
    assert.ok(Math.abs(start.x - step * 10 - held.x) < 15, `card at ${held.x}, finger at ${start.x - step * 10}`);
    assert.ok(Math.abs(held.y - start.y) < 0.5, `card moved vertically: ${start.y} -> ${held.y}`);
    // The finger moves on and lifts while moving: a flick.
    for (let i = 11; i <= 13; ++i) await moveTo(i);
    const lifted = await objectCentre(page, "ITEM_1");
    await touch(page, "touchEnd", []);
    await frames(page, 10);
    const coasted = await objectCentre(page, "ITEM_1");
    assert.ok(coasted.x < lifted.x - 1, `no inertia after the finger left: ${lifted.x} -> ${coasted.x}`);
  }));

  test("two fingers held on two buttons hold both at once", () => withContext(session, async (where) => {
    const { page } = await openGame(where, "scene=sandbox");
    const balance = { ...(await waitForObject(page, "BalanceButton")), id: 1 };
    const slow = { ...(await waitForObject(page, "SlowToggle")), id: 2 };
    const pressed = () =>
      page.evaluate(() => [window.mokado.isPressed("BalanceButton"), window.mokado.isPressed("SlowToggle")]);
    assert.deepEqual(await pressed(), [0, 0]);
    await touch(page, "touchStart", [balance, slow]);
    await frames(page, 4);
    assert.deepEqual(await pressed(), [1, 1], "both buttons held by their own finger");
    await touch(page, "touchMove", [{ ...balance, x: balance.x + 3 }, { ...slow, y: slow.y + 2 }]);
    await frames(page, 4);
    assert.deepEqual(await pressed(), [1, 1], "fingers that move a little on their buttons keep them held");
    await touch(page, "touchEnd", []);
    await frames(page, 4);
    assert.deepEqual(await pressed(), [0, 0]);
  }));
});

describe("the page's address", () => {
  test("runs a scripted scene: the dump and the run's end reach the console", () => withContext(session, async (where) => {
    const { page, lines } = await openGame(where, "scene=template&frames=30&press=PlayButton@10&dump", {
      waitFirstFrame: false,
    });
    assert.equal(await exitStatus(page), 0, lines.join("\n"));
    const dump = lines.filter((l) => l.startsWith("{")).map((l) => JSON.parse(l));
    const object = (path) => dump.find((o) => o.path === path);
    assert.ok(object("Canvas/InGamePanel"), "the dump lists the game screen");
    assert.equal(object("Canvas/InGamePanel").active, true, "the scripted press opened the game screen");
    assert.equal(object("Canvas/MainMenuPanel").active, false);
    assert.ok(lines.includes("mokado: exit 0"));
  }));

  test("bad options are refused with the command line's message and status", () => withContext(session, async (where) => {
    for (const [query, status, message] of [
      ["frames=-3", 2, "--frames needs a whole number"],
      ["nosuch", 2, 'unknown option "--nosuch"'],
      ["scene=nosuch&frames=5", 2, 'no scene named "nosuch"'],
      ["press=NoSuchButton@1&frames=5&scene=template", 1, 'no active UI object named "NoSuchButton"'],
      // A NUL would cut the options short, so that "nosuch" after it went unseen.
      ["scene=template%00&frames=5&nosuch", 2, 'the address\'s "scene" holds a NUL character (%00)'],
      ["frames=5&dump%00x", 2, 'the address\'s "dump%00x" holds a NUL character (%00)'],
    ]) {
      const { page, lines } = await openGame(where, query, { waitFirstFrame: false });
      assert.equal(await exitStatus(page), status, `${query}: ${lines.join("\n")}`);
      assert.ok(
        lines.some((l) => l.includes(message)),
        `${query}: no "${message}" in\n${lines.join("\n")}`,
      );
      await page.close();
    }
  }));
});

describe("the page", () => {
  /// A visit of the page at `query` that runs to its end, in `where`; the page stays open.
  const visit = async (where, query) => {
    const { page, lines } = await openGame(where, query, { waitFirstFrame: false });
    return { page, lines, status: await exitStatus(page) };
  };
  const profileLine = (lines) => lines.filter((l) => l.startsWith("{")).pop();

  test("keeps the profile in the browser's storage, as the game's MS-NRBF file, from one visit to the next", () =>
    withContext(session, async (where) => {
      const first = await visit(where, "profile=show");
      assert.equal(first.status, 1, "a first visit has no profile");
      assert.ok(first.lines.some((l) => l.startsWith("absent: ")), first.lines.join("\n"));

      // The page's own reset reloads the page into `profile reset`.
      await Promise.all([first.page.waitForNavigation(), first.page.evaluate(() => window.mokado.resetProfile())]);
      assert.equal(await exitStatus(first.page), 0, first.lines.join("\n"));
      const saved = profileLine(first.lines);
      assert.match(saved, /"botIndex":0/);

      const later = await visit(where, "profile=show");
      assert.equal(later.status, 0, later.lines.join("\n"));
      assert.equal(profileLine(later.lines), saved, "the later visit reads what was saved");
      // A serialization header record: record type 0, root id 1, header id -1, version 1.0.
      const head = (await storedBytes(later.page, profileKey)).slice(0, 17);
      assert.deepEqual(head, [0, 1, 0, 0, 0, 255, 255, 255, 255, 1, 0, 0, 0, 0, 0, 0, 0]);
    }));

  test("a link cannot reset the profile; the page's own reset keeps the old file aside", () =>
    withContext(session, async (where) => {
      const setUp = await visit(where, "profile=show");
      await Promise.all([setUp.page.waitForNavigation(), setUp.page.evaluate(() => window.mokado.resetProfile())]);
      assert.equal(await exitStatus(setUp.page), 0, setUp.lines.join("\n"));
      const before = await storedBytes(setUp.page, profileKey);

      const link = await visit(where, "profile=reset");
      assert.equal(link.status, 2, link.lines.join("\n"));
      assert.ok(link.lines.some((l) => l.includes("a link cannot reset the profile")), link.lines.join("\n"));
      assert.deepEqual(await storedBytes(link.page, profileKey), before, "the link changed the stored profile");

      await Promise.all([link.page.waitForNavigation(), link.page.evaluate(() => window.mokado.resetProfile())]);
      assert.equal(await exitStatus(link.page), 0, link.lines.join("\n"));
      assert.ok(link.lines.some((l) => l.includes("the old profile is kept as /persistent/mokado/mokado_profile_object.ser.bad")), link.lines.join("\n"));
      assert.deepEqual(await storedBytes(link.page, profileKey + ".bad"), before);
    }));

  test("a damaged profile is reported as the desktop reports it, and left as it is", () =>
    withContext(session, async (where) => {
      const setUp = await visit(where, "profile=show");
      await Promise.all([setUp.page.waitForNavigation(), setUp.page.evaluate(() => window.mokado.resetProfile())]);
      assert.equal(await exitStatus(setUp.page), 0, setUp.lines.join("\n"));
      // The serialization header, then a class record cut off in its name: the reader throws, and
      // the page's game catches it as the desktop's does.
      const damaged = [0, 1, 0, 0, 0, 255, 255, 255, 255, 1, 0, 0, 0, 0, 0, 0, 0, 5, 1, 0, 0, 0, 40, 77];
      await storedBytes(setUp.page, profileKey, damaged);
      const later = await visit(where, "profile=show");
      assert.equal(later.status, 1, later.lines.join("\n"));
      // The reader's own message, with where the file went wrong.
      assert.ok(
        later.lines.some((l) => /^absent: \S+mokado_profile_object\.ser: NRBF: expected .* at byte 17$/.test(l)),
        later.lines.join("\n"),
      );
      assert.ok(!later.lines.some((l) => l.startsWith("pageerror")), later.lines.join("\n"));
      assert.deepEqual(await storedBytes(later.page, profileKey), damaged, "reading the profile changed it");
    }));

  test("two tabs never erase or roll back each other's progress", () =>
    withContext(session, async (where) => {
      // An early tab that read the storage while it held no profile yet.
      const early = await visit(where, "profile=show");
      assert.equal(early.status, 1, early.lines.join("\n"));
      // A tab in the main menu: the game saves a new player's profile.
      const { page: menu } = await openGame(where, "");
      await waitForObject(menu, "SoundButton");
      await stored(menu);
      const fresh = await storedBytes(menu, profileKey);
      assert.ok(fresh, "the main menu saved no profile");

      // The early tab is hidden and stores what it has: nothing that erases the other's profile.
      await setVisibility(early.page, "hidden");
      await stored(early.page);
      assert.deepEqual(await storedBytes(menu, profileKey), fresh, "a hidden tab erased the profile");

      // A third tab got further: its profile, stored, is at the fourth opponent (botIndex 3). The
      // first two Int32 values after the class record (botIndex, stageIdx) precede the player's
      // name, a string record (6).
      const further = fresh.slice();
      const at = further.findIndex((b, i) => b === 6 && i >= 8 && further.slice(i - 8, i).every((z) => z === 0)) - 8;
      further[at] = 3;
      await storedBytes(menu, profileKey, further);
      const check = await visit(where, "profile=show");
      assert.match(profileLine(check.lines), /"botIndex":3,/, "the test's profile is not at the fourth opponent");

      // The menu's tab, still at the first opponent, saves a change of its own: the sound off.
      assert.match(profileLine(check.lines), /"soundOn":true/);
      await menu.bringToFront(); // a background tab takes no touches
      const sound = await objectCentre(menu, "SoundButton");
      await touch(menu, "touchStart", [sound]);
      await frames(menu, 3);
      await touch(menu, "touchEnd", []);
      await frames(menu, 3);
      await stored(menu);
      await stored(menu); // a merge saves again
      const after = await visit(where, "profile=show");
      const line = profileLine(after.lines);
      assert.match(line, /"botIndex":3,/, `the menu's tab rolled the progress back: ${line}`);
      assert.match(line, /"soundOn":false/, `the menu's tab lost its own change: ${line}`);
    }));

  test("fits in 5 MB as served, and shows a first frame", () => withContext(session, async (where) => {
    let total = 0;
    for (const file of ["index.html", "mokado.js", "mokado.wasm", "mokado.data"]) {
      total += await new Promise((resolve, reject) => {
        http
          .get(`${session.url}${file}`, { headers: { "Accept-Encoding": "br, gzip" } }, (res) => {
            let size = 0;
            res.on("data", (chunk) => (size += chunk.length));
            res.on("end", () => (res.statusCode === 200 ? resolve(size) : reject(new Error(`${file}: ${res.statusCode}`))));
          })
          .on("error", reject);
      });
    }
    assert.ok(total <= 5 * 1024 * 1024, `${total} bytes served`);
    const { page } = await openGame(where, "scene=sandbox");
    const firstFrame = await page.evaluate(() => window.mokadoFirstFrameMs);
    assert.ok(firstFrame > 0);
    console.log(`page served in ${(total / 1024).toFixed(0)} KB; first frame ${Math.round(firstFrame)} ms after navigation`);
  }));
});
