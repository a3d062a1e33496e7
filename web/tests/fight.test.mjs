// The boxing fight in headless Chromium, played with taps on the on-screen fight buttons: hops bring
// the player's fighter in reach, punches then cost the opponent health, and in the two-player bout two
// fingers drive both fighters at once. The runs keep to the virtual clock (a frame count is given), so
// each tap lands a set number of game frames after the last; the fighters' physics is still chaotic,
// so only coarse outcomes are checked.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { frames, objectCentre, openBrowser, openGame, setVisibility, touch, waitForObject, withContext } from "./game_page.mjs";

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
});

/// A health label as a player reads it, "NAME  HP", as {name, hp}.
async function health(page, label) {
  const text = await page.evaluate((n) => window.mokado.text(n), label);
  const match = /^(.*\S)\s+(\d+)$/.exec(text ?? "");
  assert.ok(match, `${label} shows "${text}", not "NAME  HP"`);
  return { name: match[1], hp: Number(match[2]) };
}

/// A finger down on the button `name` for a few frames, then up; resolves with whether the button
/// was held meanwhile.
async function tap(page, name) {
  const at = await waitForObject(page, name);
  await touch(page, "touchStart", [at]);
  await frames(page, 3);
  const held = await page.evaluate((n) => window.mokado.isPressed(n), name);
  await touch(page, "touchEnd", []);
  return held === 1;
}

/// The fighters as the dump shows them now, by template name ("HERO", "ENEMY", "VERSUS"): health,
/// state and the trunk's world pose.
async function fighters(page) {
  const out = {};
  for (const f of await page.evaluate(() => window.mokado.dump())) if (f.hero) out[f.hero] = f;
  return out;
}

// One hop carries a trunk at least this far (0.3 to 2 units).
const hopDistance = 0.3;
// Each punch also carries the puncher a little forward: six from where the fighters start reach
// nothing, so that many landing shows that the hops brought the player in reach.
const punchesAllowed = 6;

describe("the fight", () => {
  test("hops left bring the player in reach, and punches there cost the opponent health", () => withContext(session, async (where) => {
    // A frame count puts the run on the virtual clock; this one outlasts the test. The two-player
    // bout, so that the other fighter stands still unless the test moves it.
    const { page, lines } = await openGame(where, "scene=versus&frames=100000");
    // The fighters' edges are smoothed by the GPU's samples (the shapes then draw no fringe of their own).
    assert.equal(await page.evaluate(() => document.querySelector("canvas").getContext("webgl").getContextAttributes().antialias), true);
    assert.deepEqual(await health(page, "RightLabel"), { name: "Player 1", hp: 100 });
    const opponentName = (await health(page, "LeftLabel")).name;
    assert.equal((await health(page, "LeftLabel")).hp, 100);
    await frames(page, 30); // the fighters find their feet

    // From where they start, three units apart, a punch hits nothing.
    assert.ok(await tap(page, "P1Punch"), "the finger held P1Punch down");
    await frames(page, 40);
    assert.equal((await health(page, "LeftLabel")).hp, 100, "a punch from the start landed");

    const before = (await fighters(page)).HERO;
    for (let hop = 0; hop < 2; ++hop) {
      assert.ok(await tap(page, "P1HopLeft"), "the finger held P1HopLeft down");
      await frames(page, 90); // up, across and back on its feet
    }
    const hopped = await fighters(page);
    assert.ok(
      hopped.HERO.x < before.x - 2 * hopDistance,
      `the player's trunk went from x ${before.x} to ${hopped.HERO.x} in two hops left`,
    );
    assert.equal(hopped.HERO.hp, 100);
    assert.equal((await health(page, "LeftLabel")).hp, 100, "hopping alone hurt the opponent");

    let punches = 0;
    while (punches < punchesAllowed && (await health(page, "LeftLabel")).hp === 100) {
      assert.ok(await tap(page, "P1Punch"), "the finger held P1Punch down");
      ++punches;
      await frames(page, 30);
    }
    const opponent = await health(page, "LeftLabel");
    assert.equal(opponent.name, opponentName);
    assert.ok(opponent.hp < 100, `${punches} punches after two hops left the opponent at ${opponent.hp}`);
    const end = await fighters(page);
    assert.ok(end.VERSUS.hp <= opponent.hp, `the game's ${end.VERSUS.hp} against the label's ${opponent.hp}`);
    assert.equal(await page.evaluate(() => window.mokadoExit), undefined, "the run ended during the test");
    assert.ok(!lines.some((l) => l.startsWith("pageerror")), lines.join("\n"));
  }));

  test("in the two-player bout, two fingers hold a button of each player at once and both fighters hop", () => withContext(session, async (where) => {
    const { page, lines } = await openGame(where, "scene=versus&frames=100000");
    // The left player's buttons are P2's, the right player's P1's: each hops towards the other.
    const leftHop = { ...(await waitForObject(page, "P2HopRight")), id: 1 };
    const rightHop = { ...(await waitForObject(page, "P1HopLeft")), id: 2 };
    const pressed = () =>
      page.evaluate(() => [window.mokado.isPressed("P2HopRight"), window.mokado.isPressed("P1HopLeft")]);
    await frames(page, 30); // the fighters find their feet
    const before = await fighters(page);
    assert.deepEqual(await pressed(), [0, 0]);
    await touch(page, "touchStart", [leftHop]);
    await frames(page, 1);
    await touch(page, "touchStart", [leftHop, rightHop]);
    await frames(page, 3);
    assert.deepEqual(await pressed(), [1, 1], "both buttons held by their own finger");
    await touch(page, "touchEnd", [leftHop]);
    await frames(page, 2);
    assert.deepEqual(await pressed(), [0, 1], "lifting one finger lets go of its button only");
    await touch(page, "touchEnd", []);
    await frames(page, 2);
    assert.deepEqual(await pressed(), [0, 0]);

    await frames(page, 90);
    const end = await fighters(page);
    assert.ok(
      end.VERSUS.x > before.VERSUS.x + hopDistance,
      `the left trunk went from x ${before.VERSUS.x} to ${end.VERSUS.x} in a hop right`,
    );
    assert.ok(
      end.HERO.x < before.HERO.x - hopDistance,
      `the right trunk went from x ${before.HERO.x} to ${end.HERO.x} in a hop left`,
    );
    assert.ok(!lines.some((l) => l.startsWith("pageerror")), lines.join("\n"));
  }));

  test("blows that land shake the phone, for as long as the game's rumble asks", () => withContext(session, async (where) => {
    // Headless Chromium has no vibration: the page's calls are recorded instead. The autopilot plays
    // the player's side from the main menu into a bout.
    const init = () => {
      window.vibrations = [];
      navigator.vibrate = (ms) => (window.vibrations.push(ms), true);
    };
    const { page, lines } = await openGame(where, "frames=100000&autoplay", { init });
    await waitForObject(page, "PauseButton"); // the bout is on
    assert.deepEqual(await page.evaluate(() => window.vibrations), [], "the menus shook the phone");
    await page.waitForFunction(() => window.vibrations.length > 0, { timeout: 120000, polling: 200 });
    const shakes = await page.evaluate(() => window.vibrations);
    // The rumble of a blow lasts 0.08 to 0.22 s.
    assert.ok(shakes.every((ms) => Number.isInteger(ms) && ms >= 80 && ms <= 220), `vibrations of ${shakes} ms`);
    assert.ok(!lines.some((l) => l.startsWith("pageerror")), lines.join("\n"));
  }));

  test("a page that is hidden pauses the fight, as a window that loses focus does", () => withContext(session, async (where) => {
    const { page, lines } = await openGame(where, "frames=100000&press=PlayButton@30");
    await waitForObject(page, "PauseButton"); // the fight is on
    await frames(page, 30);
    await setVisibility(page, "hidden");
    await frames(page, 2);
    await setVisibility(page, "visible");
    await waitForObject(page, "ResumeButton");
    assert.equal(await objectCentre(page, "PauseButton"), null, "the fight's screen still shows");
    // Paused: the fighters stand still until the player resumes.
    const before = await page.evaluate(() => window.mokado.dump().filter((o) => o.hero));
    await frames(page, 30);
    assert.deepEqual(await page.evaluate(() => window.mokado.dump().filter((o) => o.hero)), before);
    assert.ok(!lines.some((l) => l.startsWith("pageerror")), lines.join("\n"));
  }));
});
