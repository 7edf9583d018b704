// The game on a slow phone connection (1.6 Mbit/s, 150 ms, emulated by Chromium): the splash
// comes after the program and the splash's own files only, the rest of the asset tree arrives
// behind it, and no screen shows or plays a file that has not arrived. Also a page opened on a
// lesson, which has every file before its first frame.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

import { GamePage, browserSession } from "./browser.js";

const SLOW = { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
// What a phone on slow mobile data may fetch before the first picture, compressed as a web
// server sends it.
const BEFORE_SPLASH_GZIP_BYTES = 2.5e6;
// The whole site at 1.6 Mbit/s takes about a minute.
const SLOW_LINE_MS = 240_000;
const ARRIVED = /^assets: the rest of the tree has arrived/;
const MISSING = /missing (picture|sound|font)/;

const session = browserSession();

async function openSlow(query) {
  const page = await session.chrome.context.newPage();
  session.pages.push(page);
  await page.setViewportSize({ width: 1280, height: 768 });
  const game = new GamePage(page);
  const cdp = await session.chrome.context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  await cdp.send("Network.emulateNetworkConditions", { offline: false, ...SLOW });
  await page.goto(session.site.url + query);
  return game;
}

function gzipBytes(file) {
  return gzipSync(readFileSync(join(process.env.HIJAIYAH_SITE, file)), { level: 9 }).length;
}

function indexOf(game, pattern) {
  return game.lines.findIndex((line) => pattern.test(line));
}

test("on a slow connection the splash comes first, and the menu and a lesson's voice only " +
  "after their files", async () => {
  const game = await openSlow("");
  await game.page.waitForFunction(() => window.hijaiyah.firstFrameMs() !== null, null,
    { timeout: SLOW_LINE_MS });
  await game.waitForLine(/ log "assets: the splash waits/, { timeout: SLOW_LINE_MS });
  const arrived = await game.waitForLine(ARRIVED, { timeout: SLOW_LINE_MS });
  const menu = await game.waitForLine(/ scene MainMenu$/, { timeout: SLOW_LINE_MS });
  assert.ok(menu.index > arrived.index, "the menu came before its files");
  const fetches = await game.page.evaluate(() => {
    // A fetch is listed once it has ended.
    const at = window.hijaiyah.firstFrameMs();
    return performance.getEntriesByType("resource").map((e) => ({
      file: new URL(e.name).pathname.slice(1),
      before: e.responseEnd <= at,
      startedAfter: e.startTime >= at,
    }));
  });
  const early = fetches.filter((f) => f.before).map((f) => f.file);
  const compressed = early.reduce((sum, file) => sum + gzipBytes(file), gzipBytes("index.html"));
  assert.ok(compressed <= BEFORE_SPLASH_GZIP_BYTES, `${compressed} bytes before: ${early}`);
  for (const file of ["assets-rest.json", "assets-rest.data"]) {
    const fetch = fetches.find((f) => f.file === file);
    assert.ok(fetch && fetch.startedAfter, `${file} not fetched after the first frame`);
  }

  await game.command("wait 3");
  await game.command("tap menu/b_study1.png");
  await game.command("wait 3");
  await game.command("tap jilid_1");
  await game.command("wait 3");
  await game.command("tap belajar/box-sub.png 4");
  const voice = await game.waitForLine(/ effect sound\/juz1\//, { from: menu.index });
  assert.ok(voice.index > arrived.index);
  assert.equal(indexOf(game, MISSING), -1, game.lines.find((l) => MISSING.test(l)));
});

test("a page opened on a lesson has every file before the lesson, and never waits", async () => {
  const game = await openSlow("?start=Learn1");
  const arrived = await game.waitForLine(ARRIVED, { timeout: SLOW_LINE_MS });
  const lesson = await game.waitForLine(/ scene Learn1$/, { timeout: SLOW_LINE_MS });
  assert.ok(lesson.index > arrived.index);
  await game.waitForLine(/ effect sound\/juz1\//, { from: lesson.index });
  assert.equal(indexOf(game, /assets: the splash waits/), -1);
  assert.equal(indexOf(game, MISSING), -1, game.lines.find((l) => MISSING.test(l)));
});
