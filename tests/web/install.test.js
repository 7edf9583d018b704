// The site as a phone adds it to the home screen: its manifest parses and says what a launcher
// needs, every icon it names loads at its size, and Chromium finds nothing that keeps the page
// from being installed.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";

import { launch, newProfile, openGame, removeProfile, startSite } from "./browser.js";

let site, profile, chrome, game;

before(async () => {
  site = await startSite();
  profile = newProfile();
  chrome = await launch(profile);
  game = await openGame(chrome.context, site.url + "?start=MainMenu");
  await game.waitForLine(/ scene MainMenu$/);
});

after(async () => {
  await chrome?.close();
  site?.server.close();
  if (profile) removeProfile(profile);
});

async function manifest() {
  const address = await game.page.evaluate(() =>
    document.querySelector('link[rel="manifest"]').href);
  const response = await fetch(address);
  assert.equal(response.status, 200);
  assert.match(response.headers.get("content-type"), /^application\/manifest\+json/);
  return { address, body: JSON.parse(await response.text()) };
}

test("the manifest names the app in Indonesian, landscape, full screen, from the site's root", async () => {
  const { body } = await manifest();
  assert.equal(body.name, "Hijaiyah: Belajar Iqro'");
  assert.ok(body.short_name && body.short_name.length <= 12, body.short_name);
  assert.equal(body.lang, "id");
  assert.ok(["fullscreen", "standalone"].includes(body.display), body.display);
  assert.equal(body.orientation, "landscape");
  assert.equal(body.start_url, "./");
  assert.equal(body.scope, "./");
  for (const colour of [body.theme_color, body.background_color])
    assert.match(colour, /^#[0-9a-f]{6}$/i);
});

test("every icon of the manifest loads at its size, 192, 512 and a maskable one", async () => {
  const { address, body } = await manifest();
  const wanted = body.icons.map((icon) => `${icon.sizes} ${icon.purpose}`).sort();
  assert.deepEqual(wanted, ["192x192 any", "512x512 any", "512x512 maskable"]);
  for (const icon of body.icons) {
    const url = new URL(icon.src, address).href;
    const size = await game.page.evaluate(async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      return `${image.naturalWidth}x${image.naturalHeight}`;
    }, url);
    assert.equal(size, icon.sizes, icon.src);
  }
});

test("Chromium finds no reason the page cannot be installed", async () => {
  // The worker that keeps the site for offline use is part of what makes it an app.
  await game.page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await game.page.context().newCDPSession(game.page);
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors, []);
  const { url, errors } = await cdp.send("Page.getAppManifest");
  assert.ok(url.endsWith("/manifest.webmanifest"), url);
  assert.deepEqual(errors, []);
});
