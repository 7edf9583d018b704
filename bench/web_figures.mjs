// The browser's figures, on the site at HIJAIYAH_SITE in Debian's headless Chromium (no
// graphics card: WebGL is drawn by its software rasteriser), each over fresh profiles:
//   - navigation to the splash's first frame on show, and the bytes fetched until then;
//   - the main menu's frame at 1280x768: the time the program spends in each animation
//     callback, with WebGL and with SDL's software renderer;
//   - the CPU-seconds the whole browser (every process) spends on 20 s of the main menu.
// Prints one line a figure. Run by bench/measure-web beside the desktop's figures.
import { readFileSync, readdirSync } from "node:fs";

import {
  launch, newProfile, openGame, removeProfile, startSite,
} from "../tests/web/browser.js";

const RUNS = 5;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function withBrowser(work) {
  const profile = newProfile();
  const chrome = await launch(profile);
  try {
    return await work(chrome);
  } finally {
    await chrome.close();
    removeProfile(profile);
  }
}

async function firstFrame(url) {
  return withBrowser(async (chrome) => {
    const game = await openGame(chrome.context, url);
    await game.page.waitForFunction(() => window.hijaiyah.firstFrameMs() !== null);
    return game.page.evaluate(() => {
      const at = window.hijaiyah.firstFrameMs();
      const fetched = performance.getEntriesByType("resource")
        .concat(performance.getEntriesByType("navigation"))
        .filter((e) => e.responseEnd <= at)
        .reduce((sum, e) => sum + e.encodedBodySize, 0);
      return { at, fetched };
    });
  });
}

// Milliseconds each animation callback spends in the program, over 300 frames of the menu.
async function menuFrames(url) {
  return withBrowser(async (chrome) => {
    const game = await openGame(chrome.context, url);
    await game.waitForLine(/ scene MainMenu$/);
    await game.command("wait 3");
    return game.page.evaluate(() => new Promise((resolve) => {
      const spent = [];
      let began = 0;
      Module.preMainLoop = () => { began = performance.now(); };
      Module.postMainLoop = () => {
        spent.push(performance.now() - began);
        if (spent.length === 300) resolve(spent);
      };
    }));
  });
}

// CPU-seconds of every process of the browser: user and system time from /proc.
function browserCpuSeconds(rootPid) {
  const ticks = 100;  // USER_HZ on Linux
  const children = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      children.set(Number(name), { parent: Number(fields[1]), cpu: Number(fields[11]) + Number(fields[12]) });
    } catch { /* the process ended meanwhile */ }
  }
  let total = 0;
  const visit = (pid) => {
    const p = children.get(pid);
    if (p) total += p.cpu;
    for (const [child, info] of children) if (info.parent === pid) visit(child);
  };
  visit(rootPid);
  return total / ticks;
}

async function menuCpu(url) {
  return withBrowser(async (chrome) => {
    const game = await openGame(chrome.context, url);
    await game.waitForLine(/ scene MainMenu$/);
    await game.command("wait 3");
    const before = browserCpuSeconds(chrome.pid);
    await game.command("wait 20");
    return browserCpuSeconds(chrome.pid) - before;
  });
}

const site = await startSite();
try {
  const starts = [];
  for (let i = 0; i < RUNS; i++) starts.push(await firstFrame(site.url));
  console.log(`first frame: median ${median(starts.map((s) => s.at)).toFixed(0)} ms ` +
    `(${starts.map((s) => s.at.toFixed(0)).join(", ")}), ` +
    `${(starts[0].fetched / 1e6).toFixed(2)} MB fetched before it`);
  for (const [name, query] of [["WebGL", "&renderer=webgl"], ["software", ""]]) {
    const frames = await menuFrames(`${site.url}?start=MainMenu${query}`);
    const sorted = [...frames].sort((a, b) => a - b);
    console.log(`main menu frame, ${name}: median ${median(frames).toFixed(2)} ms, ` +
      `95th ${sorted[Math.floor(sorted.length * 0.95)].toFixed(2)} ms`);
  }
  for (const [name, query] of [["WebGL", "&renderer=webgl"], ["software", ""]]) {
    const cpu = await menuCpu(`${site.url}?start=MainMenu${query}`);
    console.log(`main menu, 20 s, ${name}: ${cpu.toFixed(2)} CPU-seconds (the whole browser)`);
  }
} finally {
  site.server.close();
}
