// The whole game in Debian's Chromium, headless, as a child and a test driver reach it: the
// splash and the menu, a real touch, a game answered through the page's hooks, the answer kept
// across a crash of the browser, the browser's Back button, sound after the first touch, the
// menu drawn as the desktop draws it, and the store's other homes (a second tab, a browser
// that keeps nothing).
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { browserSession, openGame } from "./browser.js";

const session = browserSession();
const pageErrors = [];

async function open(query = "", options = {}) {
  const game = await openGame(session.chrome.context, session.site.url + query, options);
  pageErrors.push(game.errors);
  session.pages.push(game.page);
  return game;
}

// Where the main menu's play button is at 1280x768, in the page's pixels (y down).
const PLAY_BUTTON = { x: 789, y: 768 - 370 };

// The asked item of the quick-answer quiz's first question, from its log line.
async function firstQuestion(game) {
  const { line } = await game.waitForLine(/ log "soal: (\d+) jawaban/);
  return /soal: (\d+)/.exec(line)[1];
}

test("the splash plays, then the main menu opens, and a real touch on play opens the games", async () => {
  const game = await open();
  await game.waitForLine(/^\d+\.\d{3} scene HelloWorld$/);
  const menu = await game.waitForLine(/ scene MainMenu$/);
  // The buttons have grown in once the menu's fade has ended.
  await game.command("wait 2.5");
  await game.page.mouse.click(PLAY_BUTTON.x, PLAY_BUTTON.y);
  await game.waitForLine(/ scene StagePlay$/, { from: menu.index });
});

test("sound runs after the first touch, with no flag that lets it start before", async () => {
  const game = await open("?start=MainMenu");
  await game.waitForLine(/ scene MainMenu$/);
  await game.waitForLine(/ music play sound\/theme\.mp3/);
  assert.notEqual(await game.audioState(), "running");
  await game.page.mouse.click(20, 700);
  await game.page.waitForFunction(() => window.hijaiyah.audioState() === "running");
});

test("an answer given through the page's command is in progress(), and survives a crash", async () => {
  let game = await open("?start=Play1&seed=1");
  const asked = await firstQuestion(game);
  await game.command("wait 6");
  await game.command(`tap jawab_${asked}`);
  const answer = await game.waitForLine(/ answer game=1 asked="[^"]*" chosen="[^"]*" right=1$/);
  const letters = (await game.progress()).split("\n\n")[0].split("\n").slice(1);
  const learnt = letters.filter((row) => row.split(",")[1] !== "0");
  assert.ok(learnt.length > 0, "no letter counted in:\n" + letters.join("\n"));

  // The line was out: the answer is in the browser's storage, whatever happens next.
  await session.chrome.kill();
  await session.relaunch();
  game = await open("?start=MainMenu");
  await game.waitForLine(/ scene MainMenu$/);
  const after = (await game.progress()).split("\n\n")[0].split("\n").slice(1);
  assert.deepEqual(after.filter((row) => row.split(",")[1] !== "0"), learnt, answer.line);
});

test("the desktop program reads a store copied out of the browser", async () => {
  const game = await open("?start=Play1&seed=1");
  const asked = await firstQuestion(game);
  await game.command("wait 6");
  await game.command(`tap jawab_${asked}`);
  await game.waitForLine(/ answer game=1 /);
  const files = await game.page.evaluate(() => Module.FS.readdir("/store")
    .filter((name) => name.startsWith("store.sqlite"))
    .map((name) => [name, Array.from(Module.FS.readFile("/store/" + name))]));
  const dir = mkdtempSync(join(tmpdir(), "hijaiyah-copied-"));
  for (const [name, bytes] of files) writeFileSync(join(dir, name), Buffer.from(bytes));
  const csv = execFileSync(process.env.HIJAIYAH_DESKTOP,
    ["--progress", "--store", join(dir, "store.sqlite")], { encoding: "utf8" });
  assert.equal(csv, await game.progress());
});

test("the browser's Back button is the game's Back key and never leaves the page", async () => {
  const game = await open("?start=StagePlay");
  await game.waitForLine(/ scene StagePlay$/);
  await game.command("wait 3");
  // Browsers keep Back inside a page only after the user's first gesture (here on the title,
  // which is no button).
  await game.page.mouse.click(640, 40);
  await game.command("tap game_1");
  const play = await game.waitForLine(/ scene Play1$/);
  const address = game.page.url();
  await game.page.goBack();
  await game.waitForLine(/ scene StagePlay$/, { from: play.index });
  assert.equal(game.page.url(), address);
  assert.ok(!game.lines.slice(play.index).some((l) => / scene HelloWorld$/.test(l)));
});

test("the main menu at 1280x768 looks as the desktop draws it", async () => {
  const desktop = process.env.HIJAIYAH_DESKTOP;
  assert.ok(desktop, "HIJAIYAH_DESKTOP must name the desktop program");
  const dir = mkdtempSync(join(tmpdir(), "hijaiyah-shot-"));
  execFileSync(desktop, ["--headless", "--start", "MainMenu", "--size", "1280x768",
    "--store", join(dir, "store.sqlite"), "--script", "-"],
  { input: `wait 3\nshot ${join(dir, "menu.png")}\n`, stdio: ["pipe", "ignore", "inherit"] });
  const reference = readFileSync(join(dir, "menu.png")).toString("base64");

  const game = await open("?start=MainMenu");
  await game.waitForLine(/ scene MainMenu$/);
  await game.command("wait 3");
  const shot = (await game.page.screenshot()).toString("base64");
  const difference = await game.page.evaluate(async ([a, b]) => {
    const pixels = async (data) => {
      const image = new Image();
      image.src = "data:image/png;base64," + data;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height);
    };
    const [one, two] = [await pixels(a), await pixels(b)];
    if (one.width !== two.width || one.height !== two.height)
      return { size: [one.width, one.height, two.width, two.height] };
    let sum = 0, count = 0;
    for (let i = 0; i < one.data.length; i += 4) {
      for (let c = 0; c < 3; c++) sum += Math.abs(one.data[i + c] - two.data[i + c]);
      count += 3;
    }
    return { mean: sum / count };
  }, [shot, reference]);
  assert.ok(difference.mean !== undefined, `sizes differ: ${difference.size}`);
  assert.ok(difference.mean <= 14, `mean difference ${difference.mean.toFixed(2)} of 255`);
});

test("a second tab runs on memory and says so once; the first keeps the store", async () => {
  const first = await open("?start=MainMenu");
  await first.waitForLine(/ scene MainMenu$/);
  const second = await open("?start=MainMenu");
  await second.waitForLine(/ scene MainMenu$/);
  const said = (g) => g.lines.filter((l) => /another tab of the game holds/.test(l));
  assert.equal(said(second).length, 1);
  assert.equal(said(first).length, 0);
});

test("a browser that keeps nothing for the page runs the game on memory", async () => {
  const game = await open("?start=MainMenu", {
    beforeLoad: () => {
      indexedDB.open = () => {
        throw new DOMException("refused", "SecurityError");
      };
    },
  });
  await game.waitForLine(/ scene MainMenu$/);
  assert.equal(game.lines.filter((l) => /keeps nothing for the page/.test(l)).length, 1);
});

test("the canvas fills the viewport at the device's pixels and follows a resize", async () => {
  const game = await open("?start=MainMenu", { width: 900, height: 500 });
  await game.waitForLine(/ scene MainMenu$/);
  const size = () => game.page.evaluate(() => {
    const c = document.getElementById("canvas");
    const box = c.getBoundingClientRect();
    return [c.width, c.height, box.width, box.height, innerWidth, innerHeight];
  });
  assert.deepEqual(await size(), [900, 500, 900, 500, 900, 500]);
  await game.page.setViewportSize({ width: 700, height: 1000 });
  await game.page.waitForFunction(() => document.getElementById("canvas").width === 700);
  assert.deepEqual(await size(), [700, 1000, 700, 1000, 700, 1000]);
});

test("leaving from the exit popup shows a goodbye page whose button starts the game again", async () => {
  const game = await open("?start=MainMenu");
  await game.waitForLine(/ scene MainMenu$/);
  await game.command("wait 3");
  await game.command("key 6");
  await game.command("wait 1.5");
  await game.command("tap menu/b_nanti.png");
  await game.waitForLine(/ quit$/);
  await game.page.waitForSelector("#pamit:not([hidden])");
  assert.equal(await game.page.isVisible("canvas"), false);
  const before = game.lines.length;
  await game.page.click("#main_lagi");
  await game.waitForLine(/ scene MainMenu$/, { from: before });
});

const SCREENS = ["MainMenu", "PilihAnak", "PilihJilid", "StageLearn", "Learn1", "StagePlay", "Play1",
  "Play2", "Play3", "Play4", "Rewards", "Verifikasi", "Setting", "KelolaAnak", "Info", "MoreGames",
  "Laporan"];

test("every screen opens in the page", async () => {
  for (const screen of SCREENS) {
    const game = await open(`?start=${screen}&seed=3`);
    await game.waitForLine(new RegExp(` scene ${screen}$`));
    await game.command("wait 1");
    await game.page.close();
  }
});

// Each game takes an answer from the page: every answer name is tried at one frame, again
// every half second, while the balloons and bubbles rise into reach and until the game has
// taken one.
for (const number of [1, 2, 3, 4]) {
  test(`game ${number} takes an answer and keeps it`, async () => {
    const game = await open(`?start=Play${number}&seed=2`);
    await game.waitForLine(new RegExp(` scene Play${number}$`));
    const taps = [];
    for (let k = 0; k < 30; k++) taps.push(`tap jawab_${k}`, `tap angka_${k}`);
    const answer = new RegExp(` answer game=${number} asked="[^"]+" chosen="[^"]*" right=[01]$`);
    const answered = () => game.lines.some((line) => answer.test(line));
    for (let round = 0; round < 40 && !answered(); round++) {
      await game.command("wait 0.5");
      const numbers = await game.send(taps);
      await game.answerTo(numbers[numbers.length - 1]);
    }
    assert.ok(answered(), "no answer was taken in 20 s");
  });
}

test("no page threw an error", () => {
  assert.deepEqual(pageErrors.flat(), []);
});
