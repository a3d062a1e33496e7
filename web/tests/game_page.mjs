// Opens the built game (build/web) in headless Chromium with a phone's touch screen, for the tests.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";
import { startServer } from "../serve.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
export const webRoot = process.env.MOKADO_WEB_ROOT || path.join(here, "..", "..", "build", "web");

/// A phone held in landscape (844 x 390 CSS pixels, 3 device pixels to one), with touch.
export const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };

/// Chromium: MOKADO_CHROMIUM when set, else the first of the usual names on PATH.
export function chromiumPath() {
  if (process.env.MOKADO_CHROMIUM) return process.env.MOKADO_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", 'command -v "$1"', "sh", name], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no chromium on PATH (install Debian's chromium, or set MOKADO_CHROMIUM)");
}

/// Serves the page and starts the browser; close() stops both.
export async function openBrowser() {
  const { server, url } = await startServer({ root: webRoot });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "mokado-chromium-"));
  const args = [
    "--headless",
    "--disable-gpu",
    // WebGL in software, as the game's accelerated renderer needs it without a GPU.
    "--enable-unsafe-swiftshader",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    `--user-data-dir=${profile}`,
  ];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  let browser;
  try {
    browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, userDataDir: profile });
  } catch (e) {
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
    throw e;
  }
  return {
    browser,
    url,
    async close() {
      await browser.close();
      server.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

/// Runs `fn` with a browser context of its own (its own storage, as a separate browser profile would
/// have), closed with every page in it however `fn` ends, so that a failed test leaves nothing
/// running that could change the next one's storage. `fn` gets { url, context }, for openGame.
export async function withContext(session, fn) {
  const context = await session.browser.createBrowserContext();
  try {
    return await fn({ url: session.url, context });
  } finally {
    await context.close();
  }
}

/// A page of the game at `query` ("scene=template&frames=240&dump") in `where` (from withContext),
/// with every console line kept in `lines`; resolves once the first frame is on screen (or the run
/// ended without one). `init` runs in the page before its own scripts (to stand in for a browser API).
export async function openGame(where, query, { viewport = phone, waitFirstFrame = true, init } = {}) {
  const page = await where.context.newPage();
  await page.setViewport(viewport);
  if (init) await page.evaluateOnNewDocument(init);
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push(`pageerror: ${e.message}`));
  await page.goto(`${where.url}index.html${query ? "?" + query : ""}`);
  if (waitFirstFrame) {
    await page.waitForFunction(() => window.mokadoFirstFrameMs !== undefined || window.mokadoExit !== undefined, {
      timeout: 60000,
    });
  }
  return { page, lines };
}

/// Resolves with the run's exit status once the page's game is over.
export async function exitStatus(page, timeout = 60000) {
  await page.waitForFunction(() => window.mokadoExit !== undefined, { timeout });
  return page.evaluate(() => window.mokadoExit);
}

/// Page coordinates of the UI object `name`'s centre, or null when it is not on screen.
export function objectCentre(page, name) {
  return page.evaluate((n) => window.mokado.objectCentre(n), name);
}

/// Waits for `frames` of the page's animation frames.
export function frames(page, count) {
  return page.evaluate(
    (n) =>
      new Promise((resolve) => {
        const step = () => (n-- <= 0 ? resolve() : requestAnimationFrame(step));
        requestAnimationFrame(step);
      }),
    count,
  );
}

// One DevTools session per page: a touch sequence lives in the session that began it.
const devtools = new WeakMap();

/// Sends one DevTools touch event, fingers as {x, y, id}: for touchStart and touchMove `points` are the
/// fingers down after it; for touchEnd the fingers it lifts (none listed: all of them).
export async function touch(page, type, points) {
  if (!devtools.has(page)) devtools.set(page, await page.createCDPSession());
  await devtools.get(page).send("Input.dispatchTouchEvent", {
    type,
    touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id ?? 0, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

/// Page coordinates of the UI object `name`'s centre, once it is on screen. The wait is long: the
/// autopilot walks through the menus at the page's frame rate, and on a machine of two cores headless
/// Chromium's software WebGL draws the phone's canvas only a few times a second.
export async function waitForObject(page, name) {
  await page.waitForFunction((n) => window.mokado.objectCentre(n) !== null, { timeout: 120000 }, name);
  return objectCentre(page, name);
}

/// Tells the page it was hidden, as switching tabs or apps does (headless Chromium never hides a
/// page itself), or shown again.
export function setVisibility(page, state) {
  return page.evaluate((s) => {
    Object.defineProperty(document, "visibilityState", { value: s, configurable: true });
    Object.defineProperty(document, "hidden", { value: s === "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, state);
}

/// Resolves once what the page's game saved so far is in the browser's storage.
export function stored(page) {
  return page.evaluate(() => new Promise((resolve) => (window.Module.mokadoSave ? window.Module.mokadoSave(resolve) : resolve())));
}

/// The profile file's path in the page's storage.
export const profileKey = "/persistent/mokado/mokado_profile_object.ser";

/// The bytes the browser's storage (IndexedDB, where the page's file system keeps them) holds for
/// `key`, as an array, or null; with `bytes`, writes them there instead, as another tab would.
export function storedBytes(page, key, bytes) {
  return page.evaluate(
    (k, b) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open("/persistent");
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const store = open.result.transaction("FILE_DATA", b ? "readwrite" : "readonly").objectStore("FILE_DATA");
          const request = b
            ? store.put({ timestamp: new Date(), mode: 33206, contents: new Uint8Array(b) }, k)
            : store.get(k);
          request.onsuccess = () => {
            const c = !b && request.result && request.result.contents; // a typed array of the file's bytes
            resolve(c ? Array.from(new Uint8Array(c.buffer, c.byteOffset, c.byteLength)) : null);
          };
          request.onerror = () => reject(request.error);
        };
      }),
    key,
    bytes ?? null,
  );
}
