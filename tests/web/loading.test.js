// The game on a slow phone connection (3 Mbit/s, 150 ms, emulated by Chromium): the splash
// comes after the program and the splash's own files only, the rest of the asset tree arrives
// behind it in parts, the menu as soon as its own part is there, a screen opened before its
// part waits with the loading stars and opens once it has come, and no screen shows or plays
// a file that has not arrived. Also a page opened on a lesson, which has every file before its
// first frame.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

import { GamePage, browserSession } from "./browser.js";

// Slow enough that every part of the tree arrives seconds after the one before, and still
// quick enough to fetch the whole site three volumes long well within a minute; the figures
// at 1.6 Mbit/s are bench/loading_figures.mjs's.
const SLOW = { latency: 150, downloadThroughput: 3e6 / 8, uploadThroughput: 0.75e6 / 8 };
// What a phone on slow mobile data may fetch before the first picture, compressed as a web
// server sends it.
const BEFORE_SPLASH_GZIP_BYTES = 2.5e6;
// The whole site at 3 Mbit/s takes about 45 s.
const SLOW_LINE_MS = 180_000;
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
  // An earlier test's page may have kept the site for offline use: this one fetches it all.
  await cdp.send("Network.setBypassServiceWorker", { bypass: true });
  await cdp.send("Network.emulateNetworkConditions", { offline: false, ...SLOW });
  await page.goto(session.site.url + query);
  return game;
}

function gzipBytes(file) {
  return gzipSync(readFileSync(join(process.env.HIJAIYAH_SITE, file)), { level: 9 }).length;
}

// The part of the site's rest that holds the asset `name`.
function partOfFile(name) {
  const index = JSON.parse(readFileSync(join(process.env.HIJAIYAH_SITE, "assets-rest.json")));
  const [, start] = index.files.find(([path]) => path === "/assets/" + name);
  return index.parts.find(([, from, to]) => start >= from && start < to)[0];
}

function indexOf(game, pattern) {
  return game.lines.findIndex((line) => pattern.test(line));
}

const partArrived = (name) => new RegExp(`^assets: part ${name.replace("/", "\\/")} has arrived`);

test("on a slow connection the splash comes first, the menu once its part is there, long " +
  "before the rest, and a lesson's voice only after its page's part", async () => {
  const game = await openSlow("");
  await game.page.waitForFunction(() => window.hijaiyah.firstFrameMs() !== null, null,
    { timeout: SLOW_LINE_MS });
  const menuPart = await game.waitForLine(partArrived("menu"), { timeout: SLOW_LINE_MS });
  const menu = await game.waitForLine(/ scene MainMenu$/, { timeout: SLOW_LINE_MS });
  assert.ok(menu.index > menuPart.index, "the menu came before its files");
  assert.equal(indexOf(game, ARRIVED), -1, "the menu waited for the whole rest");
  await game.command("wait 3");
  await game.command("tap menu/b_study1.png");
  const volumes = await game.waitForLine(/ scene PilihJilid$/, { from: menu.index,
    timeout: SLOW_LINE_MS });
  await game.command("wait 2");
  await game.command("tap jilid_1");
  await game.waitForLine(/ scene StageLearn$/, { from: volumes.index, timeout: SLOW_LINE_MS });
  await game.command("wait 3");
  await game.command("tap belajar/box-sub.png 4");
  const lesson = await game.waitForLine(/ scene Learn1$/, { timeout: SLOW_LINE_MS });
  const voice = await game.waitForLine(/ effect sound\/juz1\//, { from: lesson.index });
  const voicePart = partOfFile(voice.line.split(" ")[2]);
  assert.ok(voice.index > indexOf(game, partArrived(voicePart)), `a voice before ${voicePart}`);
  assert.equal(indexOf(game, MISSING), -1, game.lines.find((l) => MISSING.test(l)));

  // A fetch is listed once it has ended.
  await game.waitForLine(ARRIVED, { timeout: SLOW_LINE_MS });
  const fetches = await game.page.evaluate(() => {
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
});

// The menu's buttons take touches once its fade-in is over.
const MENU_SETTLES = "wait 2.5";

test("on a slow connection a screen opened before its part has come waits with the stars, " +
  "then opens with its pictures and voices", async () => {
  const game = await openSlow("");
  const menu = await game.waitForLine(/ scene MainMenu$/, { timeout: SLOW_LINE_MS });
  await game.command(MENU_SETTLES);
  await game.command("tap menu/b_play1.png");
  const games = await game.waitForLine(/ (scene|waiting) StagePlay\b/, { from: menu.index,
    timeout: SLOW_LINE_MS });
  const selection = await game.waitForLine(/ scene StagePlay$/, { from: games.index,
    timeout: SLOW_LINE_MS });
  await game.command("wait 2");
  // The games come after every page's voices: long after the menu on this connection.
  await game.command("tap game_1");
  const waiting = await game.waitForLine(/ waiting Play1 /, { from: selection.index });
  assert.equal(indexOf(game, partArrived("games")), -1, "nothing to wait for");
  const part = await game.waitForLine(partArrived("games"), { timeout: SLOW_LINE_MS });
  const opened = await game.waitForLine(/ scene Play1$/, { from: waiting.index });
  assert.ok(opened.index > part.index, "the game opened before its part");
  await game.waitForLine(/ effect sound\/juz1\//, { from: opened.index, timeout: SLOW_LINE_MS });
  assert.equal(indexOf(game, MISSING), -1, game.lines.find((l) => MISSING.test(l)));
});

test("on a slow connection Back while a screen waits goes to the menu once and ends the wait",
  async () => {
    const game = await openSlow("");
    const menu = await game.waitForLine(/ scene MainMenu$/, { timeout: SLOW_LINE_MS });
    await game.command(MENU_SETTLES);
    // The parents' area comes last.
    await game.command("tap menu/b_setting1.png");
    const waiting = await game.waitForLine(/ waiting Verifikasi /, { from: menu.index });
    await game.command("key 6");
    await game.command("key 6");
    const back = await game.waitForLine(/ scene MainMenu$/, { from: waiting.index });
    await game.waitForLine(ARRIVED, { timeout: SLOW_LINE_MS });
    await game.command("wait 1");
    const after = game.lines.slice(back.index + 1).filter((l) => / (scene|waiting) /.test(l));
    assert.deepEqual(after, [], "the wait went on after Back");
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
