// The web build in headless Chromium on a phone-sized touch screen: taps, drags and two fingers at
// once reach the game's UI; the address's options run scripted scenes; the profile is kept.
import assert from "node:assert/strict";
import http from "node:http";
import { after, before, describe, test } from "node:test";
import { exitStatus, frames, objectCentre, openBrowser, openGame, touch, waitForObject } from "./game_page.mjs";

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
});

describe("touch", () => {
  test("a tap on the template's PLAY switches to the game screen", async () => {
    const { page, lines } = await openGame(session, "scene=template");
    const play = await waitForObject(page, "PlayButton");
    assert.equal(await objectCentre(page, "MenuButton"), null, "the game screen shows before any tap");
    await touch(page, "touchStart", [play]);
    await frames(page, 3);
    await touch(page, "touchEnd", []);
    await page.waitForFunction(
      () => window.mokado.objectCentre("MenuButton") !== null && window.mokado.objectCentre("PlayButton") === null,
      { timeout: 10000 },
    );
    assert.ok(!lines.some((l) => l.startsWith("pageerror")), lines.join("\n"));
    await page.close();
  });

  test("the sandbox's cards follow a finger drag sideways, and coast on after it", async () => {
    const { page } = await openGame(session, "scene=sandbox");
    const start = await waitForObject(page, "ITEM_1");
    const distance = 100; // CSS pixels, less than the strip can scroll on this screen
    await touch(page, "touchStart", [start]);
    const steps = 10;
    for (let i = 1; i <= steps; ++i) {
      await touch(page, "touchMove", [{ x: start.x - (distance * i) / steps, y: start.y }]);
      await frames(page, 1);
    }
    await frames(page, 2);
    const held = await objectCentre(page, "ITEM_1");
    // Under the finger, less the few pixels it travels before a press becomes a drag.
    assert.ok(Math.abs(start.x - distance - held.x) < 15, `card at ${held.x}, finger at ${start.x - distance}`);
    assert.ok(Math.abs(held.y - start.y) < 0.5, `card moved vertically: ${start.y} -> ${held.y}`);
    await touch(page, "touchEnd", []);
    await frames(page, 10);
    const coasted = await objectCentre(page, "ITEM_1");
    assert.ok(coasted.x < held.x - 1, `no inertia after the finger left: ${held.x} -> ${coasted.x}`);
    await page.close();
  });

  test("two fingers held on two buttons hold both at once", async () => {
    const { page } = await openGame(session, "scene=sandbox");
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
    await page.close();
  });
});

describe("the page's address", () => {
  test("runs a scripted scene: the dump and the run's end reach the console", async () => {
    const { page, lines } = await openGame(session, "scene=template&frames=30&press=PlayButton@10&dump", {
      waitFirstFrame: false,
    });
    assert.equal(await exitStatus(page), 0, lines.join("\n"));
    const dump = lines.filter((l) => l.startsWith("{")).map((l) => JSON.parse(l));
    const object = (path) => dump.find((o) => o.path === path);
    assert.ok(object("Canvas/InGamePanel"), "the dump lists the game screen");
    assert.equal(object("Canvas/InGamePanel").active, true, "the scripted press opened the game screen");
    assert.equal(object("Canvas/MainMenuPanel").active, false);
    assert.ok(lines.includes("mokado: exit 0"));
    await page.close();
  });

  test("bad options are refused with the command line's message and status", async () => {
    for (const [query, status, message] of [
      ["frames=-3", 2, "--frames needs a whole number"],
      ["nosuch", 2, 'unknown option "--nosuch"'],
      ["scene=nosuch&frames=5", 2, 'no scene named "nosuch"'],
      ["press=NoSuchButton@1&frames=5&scene=template", 1, 'no active UI object named "NoSuchButton"'],
    ]) {
      const { page, lines } = await openGame(session, query, { waitFirstFrame: false });
      assert.equal(await exitStatus(page), status, `${query}: ${lines.join("\n")}`);
      assert.ok(
        lines.some((l) => l.includes(message)),
        `${query}: no "${message}" in\n${lines.join("\n")}`,
      );
      await page.close();
    }
  });
});

describe("the page", () => {
  test("keeps the profile in the browser's storage, as the game's MS-NRBF file, from one visit to the next", async () => {
    const visit = async (query) => {
      const { page, lines } = await openGame(session, query, { waitFirstFrame: false });
      const status = await exitStatus(page);
      return { page, lines, status };
    };
    const first = await visit("profile=show");
    assert.equal(first.status, 1, "a first visit has no profile");
    assert.ok(first.lines.some((l) => l.startsWith("absent: ")), first.lines.join("\n"));
    await first.page.close();

    const reset = await visit("profile=reset");
    assert.equal(reset.status, 0, reset.lines.join("\n"));
    const saved = reset.lines.find((l) => l.startsWith("{"));
    await reset.page.close();

    const later = await visit("profile=show");
    assert.equal(later.status, 0, later.lines.join("\n"));
    assert.equal(later.lines.find((l) => l.startsWith("{")), saved, "the later visit reads what was saved");
    // The bytes in IndexedDB, where the page's file system keeps them, are the profile file itself.
    const head = await later.page.evaluate(
      (key) =>
        new Promise((resolve, reject) => {
          const open = indexedDB.open("/persistent");
          open.onerror = () => reject(open.error);
          open.onsuccess = () => {
            const get = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").get(key);
            get.onsuccess = () => {
              const c = get.result && get.result.contents; // a typed array of the file's bytes
              resolve(c ? Array.from(new Uint8Array(c.buffer, c.byteOffset, Math.min(17, c.byteLength))) : null);
            };
            get.onerror = () => reject(get.error);
          };
        }),
      "/persistent/mokado/mokado_profile_object.ser",
    );
    // A serialization header record: record type 0, root id 1, header id -1, version 1.0.
    assert.deepEqual(head, [0, 1, 0, 0, 0, 255, 255, 255, 255, 1, 0, 0, 0, 0, 0, 0, 0]);
    await later.page.close();
  });

  test("fits in 5 MB as served, and shows a first frame", async () => {
    let total = 0;
    for (const file of ["index.html", "mokado.js", "mokado.wasm", "mokado.data"]) {
      total += await new Promise((resolve, reject) => {
        http
          .get(`${session.url}${file}`, { headers: { "Accept-Encoding": "gzip" } }, (res) => {
            let size = 0;
            res.on("data", (chunk) => (size += chunk.length));
            res.on("end", () => (res.statusCode === 200 ? resolve(size) : reject(new Error(`${file}: ${res.statusCode}`))));
          })
          .on("error", reject);
      });
    }
    assert.ok(total <= 5 * 1024 * 1024, `${total} bytes served`);
    const { page } = await openGame(session, "scene=sandbox");
    const firstFrame = await page.evaluate(() => window.mokadoFirstFrameMs);
    assert.ok(firstFrame > 0);
    console.log(`page served in ${(total / 1024).toFixed(0)} KB; first frame ${Math.round(firstFrame)} ms after navigation`);
    await page.close();
  });
});
