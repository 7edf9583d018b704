// The site after one visit, with the network gone (the browser offline and the server stopped):
// a reload opens the game, a lesson reads its item, a game keeps an answer, each from the
// service worker's copy, and no request fails. A new build waits for the next launch.
import { test } from "node:test";
import assert from "node:assert/strict";

import { execFileSync } from "node:child_process";
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { serve } from "../../tools/web/serve.mjs";
import { browserSession, openGame } from "./browser.js";

const session = browserSession();

function stopServer() {
  session.site.server.close();
  session.site.server.closeAllConnections();
}

// Every request of `page` from here on: those that failed and those the network answered.
function watchRequests(page) {
  const seen = { failed: [], fromNetwork: [] };
  page.on("requestfailed", (r) => seen.failed.push(`${r.url()} ${r.failure()?.errorText}`));
  page.on("response", (r) => {
    if (!r.fromServiceWorker()) seen.fromNetwork.push(r.url());
  });
  return seen;
}

test("after one visit the game opens, reads a lesson and keeps an answer with no network", async (t) => {
  const game = await openGame(session.chrome.context, session.site.url + "?start=MainMenu");
  await game.waitForLine(/ scene MainMenu$/);
  await game.page.evaluate(() => navigator.serviceWorker.ready);
  stopServer();
  await session.chrome.context.setOffline(true);
  t.after(() => session.chrome.context.setOffline(false));
  const seen = watchRequests(game.page);

  let from = game.lines.length;
  await game.page.goto(session.site.url + "?start=Learn1");
  await game.waitForLine(/ scene Learn1$/, { from });
  await game.waitForLine(/ effect sound\/juz1\/\S+\.mp3 /, { from });

  from = game.lines.length;
  await game.page.goto(session.site.url + "?start=Play1&seed=1");
  const { line } = await game.waitForLine(/ log "soal: (\d+) jawaban/, { from });
  await game.command("wait 6");
  await game.command(`tap jawab_${/soal: (\d+)/.exec(line)[1]}`);
  await game.waitForLine(/ answer game=1 .* right=1$/, { from });
  const progress = await game.progress();

  from = game.lines.length;
  await game.page.goto(session.site.url);
  await game.waitForLine(/ scene HelloWorld$/, { from });
  assert.equal(await game.progress(), progress);
  assert.deepEqual(seen.failed, []);
  assert.deepEqual(seen.fromNetwork, []);
  assert.deepEqual(game.errors, []);
});

// The build's version as its worker's list says it.
function versionOf(dir) {
  return /"version": "([0-9a-f]+)"/.exec(readFileSync(join(dir, "sw-files.js"), "utf8"))[1];
}

test("a new build waits for the next launch, then replaces the old cache whole", async () => {
  const dir = mkdtempSync(join(tmpdir(), "hijaiyah-site-"));
  cpSync(process.env.HIJAIYAH_SITE, dir, { recursive: true });
  const server = await serve(dir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const caches = (page) => page.evaluate(() => caches.keys());
  try {
    const old = versionOf(dir);
    let game = await openGame(session.chrome.context, url + "?start=Learn1");
    await game.waitForLine(/ scene Learn1$/);
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    assert.deepEqual(await caches(game.page), [`hijaiyah-${old}`]);
    // The next launch: a page the worker answers for.
    let from = game.lines.length;
    await game.page.reload();
    await game.waitForLine(/ scene Learn1$/, { from });
    assert.ok(await game.page.evaluate(() => navigator.serviceWorker.controller !== null));

    // A new build of one file: the worker finds it, and keeps it waiting.
    appendFileSync(join(dir, "page.css"), "/* a new build */\n");
    execFileSync("python3", [join(import.meta.dirname, "../../tools/web/sw-files"), dir]);
    const fresh = versionOf(dir);
    assert.notEqual(fresh, old);
    const waiting = await game.page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      while (registration.installing) await new Promise((r) => setTimeout(r, 50));
      return registration.waiting !== null;
    });
    assert.ok(waiting, "the new build did not wait");
    from = game.lines.length;
    await game.page.reload();
    await game.waitForLine(/ scene Learn1$/, { from });
    const css = () => game.page.evaluate(() => fetch("page.css").then((r) => r.text()));
    assert.ok(!(await css()).includes("a new build"), "the open game changed under the child");

    // Every page of the game closed, then opened again: the new build, and its cache alone.
    await game.page.close();
    game = await openGame(session.chrome.context, url + "?start=MainMenu");
    await game.page.waitForFunction(async (name) => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === name;
    }, `hijaiyah-${fresh}`, { polling: 100 });
    // The launch after that one runs on the new build's files.
    await game.page.close();
    game = await openGame(session.chrome.context, url + "?start=MainMenu");
    await game.waitForLine(/ scene MainMenu$/);
    assert.ok(await game.page.evaluate(() => navigator.serviceWorker.controller !== null));
    assert.ok((await css()).includes("a new build"));
  } finally {
    server.close();
    server.closeAllConnections();
    rmSync(dir, { recursive: true, force: true });
  }
});
