// The child's progress moved between two browsers of their own and the desktop, through the
// report's buttons: a download from one profile loaded in another keeps every answer, and
// stays after a reload; a picture or a copy cut short is refused and changes nothing; the store
// before a load comes back; a copy the desktop program wrote loads in the browser, and the
// desktop program loads the browser's.
import { after, afterEach, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { launch, newProfile, openGame, removeProfile, startSite } from "./browser.js";

let site, phone, tablet;
const dir = mkdtempSync(join(tmpdir(), "hijaiyah-transfer-"));
const pageErrors = [];
const openPages = [];

before(async () => {
  site = await startSite();
  phone = { profile: newProfile() };
  tablet = { profile: newProfile() };
  phone.chrome = await launch(phone.profile);
  tablet.chrome = await launch(tablet.profile);
});

after(async () => {
  for (const device of [phone, tablet]) {
    await device?.chrome?.close();
    if (device?.profile) removeProfile(device.profile);
  }
  site?.server.close();
});

afterEach(async () => {
  for (const page of openPages.splice(0)) await page.close().catch(() => {});
});

async function open(device, query) {
  const game = await openGame(device.chrome.context, site.url + query);
  pageErrors.push(game.errors);
  openPages.push(game.page);
  return game;
}

async function report(device) {
  const game = await open(device, "?start=Laporan");
  await game.waitForLine(/ scene Laporan$/);
  await game.command("wait 0.5");
  return game;
}

// A real click on the board's words, which are no button: the browser opens a picker or takes
// a download only for a page the person has just touched.
async function touchThePage(game) {
  await game.page.mouse.click(640, 300);
}

async function download(game) {
  await touchThePage(game);
  const [file] = await Promise.all([game.page.waitForEvent("download"),
    game.command("tap unduh_kemajuan")]);
  assert.match(file.suggestedFilename(), /^hijaiyah-kemajuan-\d{4}-\d\d-\d\d\.sqlite$/);
  const path = join(dir, `download-${Date.now()}.sqlite`);
  await file.saveAs(path);
  await game.command("tap tutup_pesan");
  return path;
}

// Loads `path` through the report's buttons; the line that says how it went.
async function load(game, path, outcome) {
  const from = game.lines.length;
  await game.command("tap muat_kemajuan");
  await touchThePage(game);
  const [chooser] = await Promise.all([game.page.waitForEvent("filechooser"),
    game.command("tap ya_muat")]);
  await chooser.setFiles(path);
  return game.waitForLine(new RegExp(` log "progress ${outcome} `), { from });
}

const letters = (csv) => csv.split("\n\n")[0];

let phoneCopy;

test("a copy downloaded on one device and loaded on another keeps every answer", async () => {
  const play = await open(phone, "?start=Play1&seed=1");
  const { line } = await play.waitForLine(/ log "soal: (\d+) jawaban/);
  await play.command("wait 6");
  await play.command(`tap jawab_${/soal: (\d+)/.exec(line)[1]}`);
  await play.waitForLine(/ answer game=1 /);
  const answers = await play.progress();
  await play.page.close();

  phoneCopy = await download(await report(phone));
  const game = await report(tablet);
  const fresh = await game.progress();
  assert.notEqual(letters(fresh), letters(answers));
  const loaded = await load(game, phoneCopy, "loaded");
  await game.waitForLine(/ scene Laporan$/, { from: loaded.index });
  assert.equal(await game.progress(), answers);
  // Held until the browser's storage has it: a reload reads it from there.
  const reloaded = game.lines.length;
  await game.page.reload();
  await game.waitForLine(/ scene Laporan$/, { from: reloaded });
  await game.command("wait 0.5");
  assert.equal(await game.progress(), answers);
});

test("a picture or a copy cut short is refused and changes nothing", async () => {
  const game = await report(tablet);
  const before = await game.progress();
  const picture = join(dir, "gambar.png");
  writeFileSync(picture, readFileSync(join(process.env.HIJAIYAH_SITE, "icon.png")));
  const cut = join(dir, "terpotong.sqlite");
  writeFileSync(cut, readFileSync(phoneCopy).subarray(0, 2 * 4096));
  for (const bad of [picture, cut]) {
    const refused = await load(game, bad, "refused");
    await game.waitForLine(/ scene Laporan$/, { from: refused.index });
    assert.equal(await game.progress(), before, bad);
    await game.command("tap tutup_pesan");
  }
  // The store set aside by the load before is still the one to bring back.
  await game.command("tap kembalikan_kemajuan");
  await game.waitForLine(/ log "progress restored /);
  assert.notEqual(letters(await game.progress()), letters(before));
});

test("the desktop program loads the browser's copy, and the browser loads the desktop's", async () => {
  const desktop = process.env.HIJAIYAH_DESKTOP;
  assert.ok(desktop, "HIJAIYAH_DESKTOP must name the desktop program");
  const store = join(dir, "desktop.sqlite");
  execFileSync(desktop, ["--import-progress", phoneCopy, "--store", store]);
  const onDesktop = execFileSync(desktop, ["--progress", "--store", store], { encoding: "utf8" });
  const phoneGame = await report(phone);
  assert.equal(onDesktop, await phoneGame.progress());

  const desktopCopy = join(dir, "dari-desktop.sqlite");
  execFileSync(desktop, ["--export-progress", desktopCopy, "--store", store]);
  const game = await report(tablet);
  const loaded = await load(game, desktopCopy, "loaded");
  await game.waitForLine(/ scene Laporan$/, { from: loaded.index });
  assert.equal(await game.progress(), onDesktop);
});

test("no page threw an error", () => {
  assert.deepEqual(pageErrors.flat(), []);
});
