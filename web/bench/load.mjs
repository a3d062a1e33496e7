// The first frame on a phone's network: a first visit (empty cache, no service worker yet) of the
// built page over an emulated slow 4G link, 1.6 Mbit/s down, 0.75 Mbit/s up, 150 ms of latency.
// Prints the time from navigation to the game's first frame and the bytes that came over the link;
// a figure to watch, not a test. Usage (after scripts/web): node web/bench/load.mjs [--runs 3]
import { openBrowser, phone } from "../tests/game_page.mjs";

const args = process.argv.slice(2);
const i = args.indexOf("--runs");
const runs = i >= 0 ? Number(args[i + 1]) : 3;
if (!(runs >= 1)) {
  console.error("load: --runs needs a count of 1 or more");
  process.exit(2);
}

const session = await openBrowser();
try {
  const times = [];
  let bytes = 0;
  for (let run = 0; run < runs; ++run) {
    const context = await session.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(phone);
    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
    await cdp.send("Network.emulateNetworkConditions", {
      offline: false,
      latency: 150,
      downloadThroughput: (1.6 * 1000 * 1000) / 8,
      uploadThroughput: (0.75 * 1000 * 1000) / 8,
    });
    let received = 0;
    cdp.on("Network.loadingFinished", (e) => (received += e.encodedDataLength));
    await page.goto(`${session.url}index.html`, { waitUntil: "domcontentloaded" });
    await page.waitForFunction(() => window.mokadoFirstFrameMs !== undefined, { timeout: 180000, polling: 100 });
    times.push(await page.evaluate(() => window.mokadoFirstFrameMs));
    bytes = received;
    await context.close();
  }
  times.sort((a, b) => a - b);
  console.log(
    `first frame over slow 4G (1.6 Mbit/s, 150 ms): median ${(times[Math.floor(times.length / 2)] / 1000).toFixed(1)} s ` +
      `of ${runs} (${times.map((t) => (t / 1000).toFixed(1)).join(", ")}), ${(bytes / 1024).toFixed(0)} KB over the link`,
  );
} finally {
  await session.close();
}
