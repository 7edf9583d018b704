// The game on a phone's and a tablet's screen, as Chromium emulates them (their size and pixel
// ratio, touch only, the safe area of a notch): the main menu fills the safe area at the
// device's pixels; held upright, a phone shows the picture asking to turn it while the game
// waits, and the game goes on where it was once turned; a computer's tall window keeps the
// letterboxed game; the first touch asks for full screen; an automatic lesson keeps the
// screen on until it is switched off.
import { test } from "node:test";
import assert from "node:assert/strict";

import { GamePage, browserSession } from "./browser.js";

const session = browserSession();

// A phone of 2400x1080 pixels at a ratio of 2.625 with a notch at its left edge, and a tablet.
const PHONE = { width: 914, height: 411, ratio: 2.625, touch: true, insets: { left: 32, bottom: 12 } };
const TABLET = { width: 1024, height: 768, ratio: 2, touch: true, insets: {} };
// The page's cap on the canvas's pixels (web/page.js).
const MOST_PIXELS = 2400 * 1200;

async function emulate(cdp, device, upright = false) {
  const [width, height] = upright ? [device.height, device.width] : [device.width, device.height];
  await cdp.send("Emulation.setDeviceMetricsOverride", {
    width, height, deviceScaleFactor: device.ratio, mobile: device.touch,
    screenOrientation: upright ? { type: "portraitPrimary", angle: 0 }
      : { type: "landscapePrimary", angle: 90 },
  });
}

// The game's page on `device`, its emulation in place before any of the page's scripts runs.
async function openOn(device, query, beforeLoad) {
  const page = await session.chrome.context.newPage();
  session.pages.push(page);
  const cdp = await session.chrome.context.newCDPSession(page);
  await emulate(cdp, device);
  await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: device.touch, maxTouchPoints: 5 });
  const insets = { top: 0, left: 0, bottom: 0, right: 0, ...device.insets };
  await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets });
  if (beforeLoad) await page.addInitScript(beforeLoad);
  const game = new GamePage(page);
  await page.goto(session.site.url + query);
  return { game, cdp, insets };
}

function turnPictureShows(game) {
  return game.page.evaluate(() => {
    const picture = document.getElementById("putar");
    return picture !== null && !picture.hidden && getComputedStyle(picture).display !== "none";
  });
}

for (const [name, device] of [["phone", PHONE], ["tablet", TABLET]]) {
  test(`on a ${name} the main menu fills the safe area at the device's pixels`, async () => {
    const { game, insets } = await openOn(device, "?start=MainMenu");
    await game.waitForLine(/ scene MainMenu$/);
    await game.command("wait 2.5");
    const shown = await game.page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      const box = canvas.getBoundingClientRect();
      return { box: [box.left, box.top, box.width, box.height], pixels: [canvas.width, canvas.height],
        ratio: devicePixelRatio, viewport: [innerWidth, innerHeight] };
    });
    assert.equal(shown.ratio, device.ratio);
    assert.deepEqual(shown.viewport, [device.width, device.height]);
    // Every button is drawn in the canvas: the canvas is the safe area, all of it.
    assert.deepEqual(shown.box, [insets.left, insets.top, device.width - insets.left - insets.right,
      device.height - insets.top - insets.bottom]);
    const [w, h] = shown.pixels;
    const wanted = Math.min(shown.box[2] * shown.box[3] * device.ratio ** 2, MOST_PIXELS);
    assert.ok(w * h >= wanted * 0.99, `${w}x${h} pixels for ${wanted.toFixed(0)}`);
    assert.ok(Math.abs(w / shown.box[2] - h / shown.box[3]) < 0.01, "pixels stretched");
    assert.equal(await turnPictureShows(game), false);
  });
}

test("a phone held upright shows the turn picture while the game waits, and goes on when turned", async () => {
  const { game, cdp } = await openOn(PHONE, "?start=StagePlay");
  const opened = await game.waitForLine(/ scene StagePlay$/);
  await game.waitForLine(/ music play sound\/theme\.mp3/);
  await game.command("wait 1");
  let from = game.lines.length;
  await emulate(cdp, PHONE, true);
  await game.page.waitForFunction(() => !document.getElementById("putar").hidden);
  assert.ok(await turnPictureShows(game));
  await game.waitForLine(/ music pause$/, { from });
  const box = await game.page.evaluate(() => {
    const b = document.getElementById("putar").getBoundingClientRect();
    return [b.width, b.height];
  });
  assert.deepEqual(box, [PHONE.height, PHONE.width]);
  assert.match(await game.page.textContent("#putar"), /Putar HP-mu/);

  from = game.lines.length;
  await emulate(cdp, PHONE, false);
  await game.page.waitForFunction(() => document.getElementById("putar").hidden);
  await game.waitForLine(/ music resume$/, { from });
  // The same screen, going on: a game opens from it.
  await game.command("wait 1");
  await game.command("tap game_1");
  await game.waitForLine(/ scene Play1$/, { from });
  const scenes = game.lines.slice(opened.index + 1).filter((l) => / scene /.test(l));
  assert.deepEqual(scenes.map((l) => l.split(" ").slice(1).join(" ")), ["scene Play1"]);
});

test("a computer's browser in a tall window keeps the letterboxed game", async () => {
  const { game } = await openOn({ width: 700, height: 1000, ratio: 1, touch: false, insets: {} },
    "?start=MainMenu");
  await game.waitForLine(/ scene MainMenu$/);
  await game.command("wait 1");
  assert.equal(await turnPictureShows(game), false);
  assert.ok(!game.lines.some((l) => / music pause$/.test(l)));
});

test("the first touch asks for full screen", async () => {
  const { game, cdp } = await openOn(PHONE, "?start=MainMenu", () => {
    window.fullScreenAsked = [];
    const ask = Element.prototype.requestFullscreen;
    Element.prototype.requestFullscreen = function (options) {
      window.fullScreenAsked.push(this.tagName + " " + (options && options.navigationUI));
      return ask.call(this, options);
    };
  });
  await game.waitForLine(/ scene MainMenu$/);
  await game.command("wait 2.5");
  assert.deepEqual(await game.page.evaluate(() => window.fullScreenAsked), []);
  // A finger on the grass, twice: full screen is asked for once.
  for (const x of [60, 70]) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y: 380 }] });
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }
  await game.page.waitForFunction(() => window.fullScreenAsked.length > 0);
  assert.deepEqual(await game.page.evaluate(() => window.fullScreenAsked), ["HTML hide"]);
});

test("an automatic lesson keeps the screen on until it is switched off", async () => {
  const { game } = await openOn(PHONE, "?start=Learn1", () => {
    // A wake lock the test can see: what was asked, and whether it is held.
    window.screenLocks = [];
    Object.defineProperty(navigator, "wakeLock", {
      value: {
        request: async (type) => {
          const sentinel = new EventTarget();
          sentinel.type = type;
          sentinel.released = false;
          sentinel.release = async () => {
            sentinel.released = true;
            sentinel.dispatchEvent(new Event("release"));
          };
          window.screenLocks.push(sentinel);
          return sentinel;
        },
      },
    });
  });
  const held = () => game.page.evaluate(() =>
    window.screenLocks.map((l) => `${l.type} ${l.released ? "released" : "held"}`));
  await game.waitForLine(/ scene Learn1$/);
  await game.command("wait 2");
  assert.deepEqual(await held(), []);
  await game.command("tap belajar/b_otomatis1.png");
  await game.waitForLine(/ host keepScreenOn "1"$/);
  await game.page.waitForFunction(() => window.screenLocks.length === 1);
  assert.deepEqual(await held(), ["screen held"]);
  await game.command("wait 2");
  await game.command("tap belajar/b_otomatis2.png");
  await game.waitForLine(/ host keepScreenOn "0"$/);
  assert.deepEqual(await held(), ["screen released"]);
});

test("a child's name is typed into the page's own field on a phone, and the game keeps it", async () => {
  const { game } = await openOn(PHONE, "?start=KelolaAnak");
  await game.waitForLine(/ scene KelolaAnak$/);
  await game.command("wait 1");
  const field = game.page.locator("#nama");
  assert.equal(await field.isVisible(), false, "no field before a name is asked for");
  await game.command("tap tambah_anak");
  await field.waitFor({ state: "visible" });
  // Typed key by key, as a phone's keyboard types: each change reaches the game's own line.
  await field.pressSequentially("Siti زينب");
  await game.command("tap pilih_perempuan");
  await field.waitFor({ state: "hidden" });
  // Renaming the new child shows what the game kept, in the page's field again.
  await game.command("wait 1");
  await game.command("tap ubah_nama_2");
  await field.waitFor({ state: "visible" });
  assert.equal(await field.inputValue(), "Siti زينب");
});
