// The frame budget on a phone: the game's own work per frame (the time inside its animation-frame
// callback) during an autoplayed fight, in headless Chromium on a phone's landscape viewport with the
// CPU slowed down. Prints the median, the 95th percentile and the maximum; a figure to watch, not a
// test. Usage (after scripts/web):
//   node web/bench/frame.mjs [--throttle 4] [--frames 600] [--passes 1] [--warmup 60] [--real-clock] [--profile]
// The game runs on its own clock, a sixtieth of a second a frame, as on a phone that holds 60 frames a
// second. Headless Chromium composites its software-rendered canvas only 12-20 times a second at this
// size, so on the wall clock every frame would catch up on three or four physics steps (the game steps
// physics 50 times a second), which a phone keeping up never does; --real-clock times it that way.
// --passes N times N runs of --frames in a row, each printed, then the median of their figures (one
// run's p95 swings with the machine's load). The first --warmup frames after the throttle is set are
// not counted. --profile also prints where the frames' time went, per frame: the functions with the
// most time of their own and those with the most time in all they call, counting only samples taken
// inside the animation-frame callback (the wasm's functions show by index unless the build kept their
// names, e.g. linked with --profiling-funcs). Profile at 1x: throttled, most of a frame is the
// throttler's pauses, which show as "(program)".
import { openBrowser, phone } from "../tests/game_page.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? Number(args[i + 1]) : fallback;
};
const throttle = option("--throttle", 4);
const count = option("--frames", 600);
const passes = option("--passes", 1);
const warmup = option("--warmup", 60);
const profile = args.includes("--profile");
const realClock = args.includes("--real-clock");
if (!(throttle >= 1) || !(count >= 10) || !(passes >= 1) || !(warmup >= 0)) {
  console.error(
    "frame: --throttle needs a rate of 1 or more, --frames a count of 10 or more, --passes 1 or more, --warmup 0 or more",
  );
  process.exit(2);
}

/// Time per frame, by function, of the samples taken inside the timed callback.
function printProfile(p, frames) {
  const byId = new Map(p.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of p.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const nameOf = (id) => {
    const f = byId.get(id).callFrame;
    return `${f.functionName || "(anonymous)"} ${f.url ? f.url.split("/").pop() : ""}`.trim();
  };
  const own = new Map();
  const within = new Map();
  let sampled = 0;
  p.samples.forEach((id, i) => {
    // A sample's time runs to the next sample.
    const us = p.timeDeltas[i + 1] || 0;
    const stack = [];
    for (let at = id; at !== undefined; at = parent.get(at)) stack.push(nameOf(at));
    if (!stack.some((n) => n.startsWith("mokadoTimedFrame"))) return;
    sampled += us;
    own.set(stack[0], (own.get(stack[0]) || 0) + us);
    for (const n of new Set(stack)) within.set(n, (within.get(n) || 0) + us);
  });
  const perFrame = (us) => `${(us / frames).toFixed(0).padStart(6)} us`;
  console.log(`inside the frames: ${perFrame(sampled)} a frame sampled, ${frames} frames`);
  console.log("most time of their own, a frame:");
  for (const [n, us] of [...own].sort((a, b) => b[1] - a[1]).slice(0, 25)) console.log(`  ${perFrame(us)}  ${n}`);
  console.log("most time with all they call, a frame:");
  for (const [n, us] of [...within].sort((a, b) => b[1] - a[1]).slice(0, 40)) console.log(`  ${perFrame(us)}  ${n}`);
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
    // Named, so that the profile can tell the samples taken inside a frame.
    window.requestAnimationFrame = (callback) =>
      raf(function mokadoTimedFrame(t) {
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
  // A run of a set number of frames keeps to the game's clock (any number past the run's end will do).
  await page.goto(`${session.url}index.html?autoplay&mute${realClock ? "" : "&frames=100000000"}`);
  // The autopilot plays through the menus: time the fight only.
  await page.waitForFunction(() => window.mokado && window.mokado.objectCentre("PauseButton") !== null, {
    timeout: 120000,
  });
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
  if (profile) {
    await cdp.send("Profiler.enable");
    await cdp.send("Profiler.setSamplingInterval", { interval: 100 });
    await cdp.send("Profiler.start");
  }
  await page.evaluate(() => (window.mokadoTiming = true));
  const total = warmup + count * passes;
  await page.waitForFunction((n) => window.mokadoFrameMs.length >= n, { timeout: 1200000, polling: 500 }, total);
  const all = (await page.evaluate(() => window.mokadoFrameMs)).slice(warmup, total);
  if (profile) {
    const { profile: p } = await cdp.send("Profiler.stop");
    printProfile(p, total); // the warm-up frames were profiled too
  }
  const figures = [];
  for (let i = 0; i < passes; ++i) {
    const ms = all.slice(i * count, (i + 1) * count).sort((a, b) => a - b);
    const at = (q) => ms[Math.min(ms.length - 1, Math.floor(q * ms.length))];
    figures.push({ median: at(0.5), p95: at(0.95), max: ms[ms.length - 1] });
  }
  const middle = (key) => {
    const v = figures.map((f) => f[key]).sort((a, b) => a - b);
    return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
  };
  const line = (f) => `median ${f.median.toFixed(1)} ms, p95 ${f.p95.toFixed(1)} ms, max ${f.max.toFixed(1)} ms`;
  const where =
    `${throttle}x CPU throttle, ${phone.width}x${phone.height} at ${phone.deviceScaleFactor}x, ` +
    (realClock ? "wall clock" : "60 game frames a second");
  if (passes > 1) figures.forEach((f, i) => console.log(`pass ${i + 1}: ${line(f)}`));
  console.log(
    `frame work at ${where}, ${count} fight frames${passes > 1 ? `, median of ${passes} passes` : ""}: ` +
      line({ median: middle("median"), p95: middle("p95"), max: middle("max") }),
  );
  for (const w of [...new Set(warnings)]) console.log(`console: ${w}`);
  await context.close();
} finally {
  await session.close();
}
