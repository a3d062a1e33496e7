// The page as an installable app: its manifest, and a service worker that keeps the game's files so
// that after one visit it starts and plays with the network switched off. The files come
// precompressed (FILE.br, FILE.gz) and the server sends them as they are.
import assert from "node:assert/strict";
import http from "node:http";
import { after, before, describe, test } from "node:test";
import zlib from "node:zlib";
import { startServer } from "../serve.mjs";
import { frames, openBrowser, openGame, touch, waitForObject, webRoot, withContext } from "./game_page.mjs";

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
});

/// The response to GET `file` with `headers`: status, headers and body.
function get(file, headers = {}) {
  return new Promise((resolve, reject) => {
    http
      .get(`${session.url}${file}`, { headers }, (res) => {
        const chunks = [];
        res.on("data", (c) => chunks.push(c));
        res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
      })
      .on("error", reject);
  });
}

describe("the installable page", () => {
  test("sends the precompressed copies the browser accepts, and 304 for what it has", async () => {
    const plain = (await get("mokado.wasm")).body;
    for (const [accept, encoding, decode] of [
      ["br, gzip", "br", zlib.brotliDecompressSync],
      ["gzip", "gzip", zlib.gunzipSync],
      ["br;q=0, gzip", "gzip", zlib.gunzipSync],
      ["", undefined, (b) => b],
    ]) {
      const res = await get("mokado.wasm", { "Accept-Encoding": accept });
      assert.equal(res.headers["content-encoding"], encoding, accept);
      assert.equal(res.headers["content-type"], "application/wasm");
      assert.ok(decode(res.body).equals(plain), `${accept}: the body is not the file`);
    }
    const tag = (await get("mokado.js")).headers.etag;
    assert.equal((await get("mokado.js", { "If-None-Match": tag })).status, 304);
  });

  test("has a manifest for a full-screen landscape app with its icons", async () => {
    const manifest = JSON.parse((await get("manifest.webmanifest")).body);
    assert.equal(manifest.display, "fullscreen");
    assert.equal(manifest.orientation, "landscape");
    for (const icon of manifest.icons) {
      const res = await get(icon.src);
      assert.equal(res.status, 200, icon.src);
      const [w, h] = [res.body.readUInt32BE(16), res.body.readUInt32BE(20)]; // the PNG's header
      assert.equal(`${w}x${h}`, icon.sizes, icon.src);
    }
  });

  test("starts and plays offline after one visit", () =>
    withContext(session, async ({ context }) => {
      // A server of its own, stopped once the page was visited: no network at all for the reload.
      const { server, url } = await startServer({ root: webRoot });
      const { page } = await openGame({ url, context }, "scene=template");
      // The files are cached once the worker is active.
      await page.waitForFunction(
        async () => {
          const registration = await navigator.serviceWorker.getRegistration();
          return registration && registration.active && registration.active.state === "activated";
        },
        { timeout: 60000, polling: 200 },
      );
      await new Promise((resolve) => {
        server.close(resolve);
        server.closeAllConnections();
      });
      await page.setOfflineMode(true);
      await page.reload({ waitUntil: "load" });
      const offline = page;
      await offline.waitForFunction(() => window.mokadoFirstFrameMs !== undefined, { timeout: 60000 });
      assert.ok(await offline.evaluate(() => navigator.serviceWorker.controller !== null), "no worker served the page");
      assert.equal(await offline.evaluate(() => navigator.onLine), false);
      // It plays: a tap on PLAY opens the game screen.
      await touch(offline, "touchStart", [await waitForObject(offline, "PlayButton")]);
      await frames(offline, 3);
      await touch(offline, "touchEnd", []);
      await waitForObject(offline, "MenuButton");
    }));
});
