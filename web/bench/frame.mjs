// The frame budget on a phone: the game's own work per frame (the time inside its animation-frame
// callback) during an autoplayed fight, in headless Chromium on a phone's landscape viewport with the
// CPU slowed down. Prints the median, the 95th percentile and the maximum; a figure to watch, not a
// test. Usage (after scripts/web): node web/bench/frame.mjs [--throttle 4] [--frames 600] [--profile]
// --profile also prints where the time went: the functions with the most time of their own (the
// wasm's show by index unless the build kept their names).
import { openBrowser, phone } from "../tests/game_page.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? Number(args[i + 1]) : fallback;
};
const throttle = option("--throttle", 4);
const count = option("--frames", 600);
const profile = args.includes("--profile");
if (!(throttle >= 1) || !(count >= 10)) {
  console.error("frame: --throttle needs a rate of 1 or more, --frames a count of 10 or more");
  process.exit(2);
}

const session = await openBrowser();
try {
  const context = await session.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(phone);
  // Every animation-frame callback timed, from before the game's script runs.
  await page.evaluateOnNewDocument(() => {
    window.mokadoFrameMs = [];
    window.mokadoTiming = false;
    const raf = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) =>
      raf((t) => {
        const start = performance.now();
        try {
          callback(t);
        } finally {
          if (window.mokadoTiming) window.mokadoFrameMs.push(performance.now() - start);
        }
      });
  });
  const warnings = [];
  page.on("console", (m) => {
    if (m.type() === "warning" || /GPU stall/.test(m.text())) warnings.push(m.text());
  });
  await page.goto(`${session.url}index.html?autoplay&mute`);
  // The autopilot plays through the menus: time the fight only.
  await page.waitForFunction(() => window.mokado && window.mokado.objectCentre("PauseButton") !== null, {
    timeout: 120000,
  });
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
  if (profile) {
    await cdp.send("Profiler.enable");
    await cdp.send("Profiler.setSamplingInterval", { interval: 200 });
    await cdp.send("Profiler.start");
  }
  await page.evaluate(() => (window.mokadoTiming = true));
  await page.waitForFunction((n) => window.mokadoFrameMs.length >= n, { timeout: 600000, polling: 500 }, count);
  if (profile) {
    const { profile: p } = await cdp.send("Profiler.stop");
    const self = new Map();
    const byId = new Map(p.nodes.map((n) => [n.id, n]));
    const dt = new Map();
    p.samples.forEach((id, i) => dt.set(id, (dt.get(id) || 0) + (p.timeDeltas[i] || 0)));
    let total = 0;
    for (const [id, us] of dt) {
      const f = byId.get(id).callFrame;
      const name = `${f.functionName || "(anonymous)"} ${f.url ? f.url.split("/").pop() : ""}`.trim();
      self.set(name, (self.get(name) || 0) + us);
      total += us;
    }
    console.log("most time of their own (% of the profiled time):");
    for (const [name, us] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 25))
      console.log(`  ${((100 * us) / total).toFixed(1).padStart(5)}%  ${name}`);
  }
  const ms = (await page.evaluate(() => window.mokadoFrameMs)).slice(0, count).sort((a, b) => a - b);
  const at = (q) => ms[Math.min(ms.length - 1, Math.floor(q * ms.length))];
  console.log(
    `frame work at ${throttle}x CPU throttle, ${phone.width}x${phone.height} at ${phone.deviceScaleFactor}x, ` +
      `${ms.length} fight frames: median ${at(0.5).toFixed(1)} ms, p95 ${at(0.95).toFixed(1)} ms, ` +
      `max ${ms[ms.length - 1].toFixed(1)} ms`,
  );
  for (const w of [...new Set(warnings)]) console.log(`console: ${w}`);
  await context.close();
} finally {
  await session.close();
}
