// The page's sound: made and opened once the first frame is on screen (not before it), and running
// after the first tap, as browsers allow.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { frames, openBrowser, openGame, phone, touch, withContext } from "./game_page.mjs";

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
});

const soundState = (page) => page.evaluate(() => (window.Module?.SDL2?.audioContext ? window.Module.SDL2.audioContext.state : "none"));

describe("the page's sound", () => {
  test("opens after the first frame and runs after the first tap", () =>
    withContext(session, async (where) => {
      // The first frame is drawn before the sound is made: the device is not open yet.
      const { page, lines } = await openGame(where, "frames=100000", {
        init: () => {
          window.mokadoSoundAtFirstFrame = "unseen";
          const watch = () => {
            if (window.mokadoFirstFrameMs !== undefined) {
              window.mokadoSoundAtFirstFrame = window.Module?.SDL2?.audioContext ? "open" : "none";
            } else requestAnimationFrame(watch);
          };
          requestAnimationFrame(watch);
        },
      });
      await frames(page, 3);
      assert.equal(await page.evaluate(() => window.mokadoSoundAtFirstFrame), "none", "the sound opened before the first frame");
      assert.notEqual(await soundState(page), "none", `no sound device after the first frames: ${lines.join("\n")}`);

      // A tap below the menu's buttons, where nothing is pressed.
      await touch(page, "touchStart", [{ x: phone.width / 2, y: phone.height - 4 }]);
      await touch(page, "touchEnd", []);
      await page.waitForFunction(() => window.Module.SDL2.audioContext.state === "running", { timeout: 10000 });
    }));
});
