// The fight's buttons in the black bars beside the 16:9 picture on a phone, clear of a notch, and
// back where they were on a 16:9 screen; a tap on one in a bar still moves the fighter. The run keeps
// to the virtual clock (a frame count is given), so a tap lands a set number of game frames apart.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { frames, objectCentre, openBrowser, openGame, phone, touch, waitForObject, withContext } from "./game_page.mjs";

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
});

/// The 16:9 picture's left and right edges in CSS px, fitted in a `width` x `height` viewport's safe
/// area (insets left, top, right, bottom).
function picture(width, height, [left, top, right, bottom] = [0, 0, 0, 0]) {
  const w = width - left - right;
  const h = height - top - bottom;
  const pw = Math.min(w, (h * 16) / 9);
  return { left: left + (w - pw) / 2, right: left + (w + pw) / 2 };
}

/// The player's fighter's trunk as the dump shows it now.
async function hero(page) {
  return (await page.evaluate(() => window.mokado.dump())).find((f) => f.hero === "HERO");
}

// The movement pads dock in the left bar, the strikes in the right one.
const leftPads = ["Jump", "HopLeft", "HopRight", "Crouch"];
const rightPads = ["Punch", "Kick", "Knee"];

/// Where the pads' centres are now, by name.
async function pads(page) {
  const out = {};
  for (const name of [...leftPads, ...rightPads]) out[name] = await objectCentre(page, name);
  return out;
}

describe("the fight's buttons beside the picture", () => {
  test("sit in the bars on a phone, where a tap moves the fighter, and come back on a 16:9 screen", () =>
    withContext(session, async (where) => {
      const { page, lines } = await openGame(where, "scene=fight&frames=100000");
      await waitForObject(page, "HopLeft");
      const bars = picture(phone.width, phone.height);
      const at = await pads(page);
      for (const name of leftPads) assert.ok(at[name].x < bars.left, `${name} at x ${at[name].x}, left of ${bars.left}`);
      for (const name of rightPads) assert.ok(at[name].x > bars.right, `${name} at x ${at[name].x}, right of ${bars.right}`);

      // A finger in the left bar holds a hop pad down, and the fighter hops: away from the opponent,
      // whom the computer drives, so that nothing stops the hop.
      await frames(page, 30); // the fighters find their feet
      const from = await hero(page);
      await touch(page, "touchStart", [at.HopRight]);
      await frames(page, 3);
      assert.equal(await page.evaluate(() => window.mokado.isPressed("HopRight")), 1, "the finger in the bar holds HopRight");
      await touch(page, "touchEnd", []);
      await frames(page, 90);
      const to = await hero(page);
      assert.ok(to.x > from.x + 0.3, `the trunk went from x ${from.x} to ${to.x} after a hop right`);

      // A 16:9 screen has no bars: the pads go back over the picture's lower corners.
      await page.setViewport({ ...phone, width: 800, height: 450 });
      await frames(page, 5);
      const back = await pads(page);
      for (const name of [...leftPads, ...rightPads]) {
        assert.ok(back[name].x > 0 && back[name].x < 800, `${name} at x ${back[name].x} on the 16:9 screen`);
        assert.ok(back[name].y > 450 / 2, `${name} at y ${back[name].y}: in the lower half`);
      }
      assert.ok(back.HopLeft.x < 400 && back.Punch.x > 400, "the cross on the left, the strikes on the right");
      assert.deepEqual(lines.filter((l) => l.startsWith("pageerror")), []);
    }));

  test("keep clear of a notch, covering the picture only as far as the bar is too narrow", () =>
    withContext(session, async (where) => {
      // The safe area of a phone with its notch on the side: 47 px on both sides, 21 below.
      const insets = [47, 0, 47, 21];
      const { page } = await openGame(where, "scene=fight&frames=100000");
      await waitForObject(page, "HopLeft");
      // What env(safe-area-inset-*) gives on such a phone (headless Chromium has no notch to report).
      await page.evaluate(([left, top, right, bottom]) => {
        const style = document.createElement("style");
        style.textContent = `#safe { padding: ${top}px ${right}px ${bottom}px ${left}px !important; }`;
        document.head.appendChild(style);
        window.dispatchEvent(new Event("resize"));
      }, insets);
      await frames(page, 3);
      const bars = picture(phone.width, phone.height, insets);
      const at = await pads(page);
      // A pad is wider than the 47 px left of each bar: its outer edge at the safe area's, its centre
      // half a pad (about 26 px) inside, the rest over the picture's edge.
      for (const name of leftPads) {
        assert.ok(at[name].x > insets[0] + 20 && at[name].x < bars.left, `${name} at x ${at[name].x}: clear of the notch`);
      }
      for (const name of rightPads) {
        const edge = phone.width - insets[2];
        assert.ok(at[name].x < edge - 20 && at[name].x > bars.right, `${name} at x ${at[name].x}: clear of the notch`);
      }
      for (const name of [...leftPads, ...rightPads])
        assert.ok(at[name].y < phone.height - insets[3], `${name} at y ${at[name].y}: above the home bar`);
    }));
});
