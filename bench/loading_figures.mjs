// The start on a slow phone connection, for the site at HIJAIYAH_SITE and, as the references
// in the same run, the same program with the whole asset tree in one preloaded package at
// HIJAIYAH_OLD_SITE and, when HIJAIYAH_BEFORE_SITE is set, the site of an earlier build
// (bench/measure-loading makes them). In Debian's headless Chromium with the network emulated
// at 1.6 Mbit/s down, 0.75 up, 150 ms, each run on a fresh profile, the sites in turn:
//   - the bytes fetched before the splash's first frame, as sent (raw) and gzipped;
//   - the site's size on disk;
//   - navigation to the first frame, to the main menu, and to the last file's arrival (for
//     the one package, the first frame: everything came before it).
import { existsSync, readFileSync, readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

import { GamePage, launch, newProfile, removeProfile } from "../tests/web/browser.js";
import { serve } from "../tools/web/serve.mjs";

const RUNS = 3;
const SLOW = { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
const LONG_MS = 300_000;
const ARRIVED = /^assets: the rest of the tree has arrived/;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function siteBytes(dir) {
  return readdirSync(dir).reduce((sum, name) => sum + statSync(join(dir, name)).size, 0);
}

// A file the site does not hold was answered 404: nothing of it to send.
const gzipped = (dir, file) => existsSync(join(dir, file))
  ? gzipSync(readFileSync(join(dir, file)), { level: 9 }).length : 0;

async function slowStart(dir, url) {
  const profile = newProfile();
  const chrome = await launch(profile);
  try {
    const page = await chrome.context.newPage();
    await page.setViewportSize({ width: 1280, height: 768 });
    const game = new GamePage(page);
    const cdp = await chrome.context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", { offline: false, ...SLOW });
    await page.goto(url);
    await page.waitForFunction(() => window.hijaiyah.firstFrameMs() !== null, null,
      { timeout: LONG_MS });
    const menu = await game.waitForLine(/ scene MainMenu$/, { timeout: LONG_MS });
    const menuAt = await page.evaluate(() => performance.now());
    const split = await page.evaluate(() => !!document.querySelector('script[src="loading.js"]'));
    if (split) await game.waitForLine(ARRIVED, { timeout: LONG_MS });
    const arrivedAt = split ? await page.evaluate(() => performance.now()) : null;
    return await page.evaluate(([menuMs, arrivedMs]) => {
      const at = window.hijaiyah.firstFrameMs();
      const early = performance.getEntriesByType("resource")
        .concat(performance.getEntriesByType("navigation"))
        .filter((e) => e.responseEnd <= at);
      return {
        at, menuMs, arrivedMs: arrivedMs === null ? at : arrivedMs,
        raw: early.reduce((sum, e) => sum + e.encodedBodySize, 0),
        files: early.map((e) => new URL(e.name).pathname.slice(1) || "index.html"),
      };
    }, [menuAt, arrivedAt]).then((r) => ({ ...r, menuLine: menu.line }));
  } finally {
    await chrome.close();
    removeProfile(profile);
  }
}

const sites = [["split", process.env.HIJAIYAH_SITE], ["one package", process.env.HIJAIYAH_OLD_SITE]];
if (sites.some(([, dir]) => !dir)) throw new Error("HIJAIYAH_SITE and HIJAIYAH_OLD_SITE");
if (process.env.HIJAIYAH_BEFORE_SITE) sites.push(["before", process.env.HIJAIYAH_BEFORE_SITE]);
const servers = await Promise.all(sites.map(([, dir]) => serve(dir)));
try {
  const runs = sites.map(() => []);
  for (let i = 0; i < RUNS; i++) {
    for (const [k, [, dir]] of sites.entries())
      runs[k].push(await slowStart(dir, `http://127.0.0.1:${servers[k].address().port}/`));
  }
  for (const [k, [name, dir]] of sites.entries()) {
    const first = runs[k][0];
    const gz = first.files.reduce((sum, file) => sum + gzipped(dir, file), 0);
    console.log(`${name}: ${(siteBytes(dir) / 1e6).toFixed(2)} MB on disk; before the first ` +
      `frame ${(first.raw / 1e6).toFixed(2)} MB fetched, ${(gz / 1e6).toFixed(2)} MB gzipped ` +
      `(${first.files.join(", ")})`);
    const ms = (key) => runs[k].map((r) => (r[key] / 1000).toFixed(1)).join(", ");
    console.log(`${name}, 1.6 Mbit/s 150 ms: first frame median ` +
      `${(median(runs[k].map((r) => r.at)) / 1000).toFixed(1)} s (${ms("at")}); main menu ` +
      `median ${(median(runs[k].map((r) => r.menuMs)) / 1000).toFixed(1)} s (${ms("menuMs")}); ` +
      `all arrived median ${(median(runs[k].map((r) => r.arrivedMs)) / 1000).toFixed(1)} s ` +
      `(${ms("arrivedMs")})`);
  }
} finally {
  for (const server of servers) server.close();
}
