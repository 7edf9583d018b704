// The site on a slow mobile connection and with none, in Debian's headless Chromium, each over
// fresh profiles: navigation to the splash's first frame on show
//   - on the first visit over the test machine's own loopback (the reference),
//   - on the first visit with the network throttled to 1.6 Mbit/s down, 750 kbit/s up and
//     150 ms of latency (a slow mobile connection), with the bytes fetched until then,
//   - on the next launch with the network off, from the service worker's copy.
// Prints one line a figure. Run by bench/measure-web beside its other figures.
import { launch, newProfile, openGame, removeProfile, startSite } from "../tests/web/browser.js";

const RUNS = 3;
const SLOW = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const NONE = { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 };

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The first frame of a page opened at `url` under `network` (null: as it is).
async function firstFrame(context, url, network) {
  const page = await context.newPage();
  if (network) {
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", network);
  }
  await page.goto(url, { waitUntil: "commit" });
  await page.waitForFunction(() => window.hijaiyah && window.hijaiyah.firstFrameMs() !== null,
    null, { timeout: 600_000, polling: 50 });
  const figures = await page.evaluate(() => {
    const at = window.hijaiyah.firstFrameMs();
    const fetched = performance.getEntriesByType("resource")
      .concat(performance.getEntriesByType("navigation"))
      .filter((e) => e.responseEnd <= at)
      .reduce((sum, e) => sum + e.transferSize, 0);
    return { at, fetched };
  });
  return { page, ...figures };
}

async function visits(url) {
  const profile = newProfile();
  const chrome = await launch(profile);
  try {
    const first = await firstFrame(chrome.context, url, null);
    await first.page.evaluate(() => navigator.serviceWorker.ready);
    await first.page.close();
    const offline = await firstFrame(chrome.context, url, NONE);
    return { first: first.at, offline: offline.at };
  } finally {
    await chrome.close();
    removeProfile(profile);
  }
}

async function slowVisit(url) {
  const profile = newProfile();
  const chrome = await launch(profile);
  try {
    const { at, fetched } = await firstFrame(chrome.context, url, SLOW);
    return { at, fetched };
  } finally {
    await chrome.close();
    removeProfile(profile);
  }
}

const site = await startSite();
try {
  const local = [], slow = [];
  for (let i = 0; i < RUNS; i++) local.push(await visits(site.url));
  for (let i = 0; i < RUNS; i++) slow.push(await slowVisit(site.url));
  const ms = (values) => `median ${median(values).toFixed(0)} ms (${values.map((v) => v.toFixed(0)).join(", ")})`;
  console.log(`first frame, first visit over loopback (reference): ${ms(local.map((v) => v.first))}`);
  console.log(`first frame, first visit at 1.6 Mbit/s and 150 ms: ${ms(slow.map((v) => v.at))}, ` +
    `${(slow[0].fetched / 1e6).toFixed(2)} MB over the wire before it`);
  console.log(`first frame, next launch with the network off: ${ms(local.map((v) => v.offline))}`);
} finally {
  site.server.close();
}
