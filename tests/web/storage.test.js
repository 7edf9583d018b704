// The browser's promise to keep the child's progress: asked for once, when the first answer is
// written; where the browser declines, the report tells the parent in one sentence that the
// progress may be cleared and how to keep a copy, and where it promises, says nothing.
import { after, afterEach, before, test } from "node:test";
import assert from "node:assert/strict";

import { launch, newProfile, openGame, removeProfile, startSite } from "./browser.js";

let site, chrome;
const profiles = [];
const openPages = [];

before(async () => {
  site = await startSite();
});

after(async () => {
  site?.server.close();
  for (const profile of profiles) removeProfile(profile);
});

afterEach(async () => {
  for (const page of openPages.splice(0)) await page.close().catch(() => {});
  await chrome?.close();
});

// A browser of its own whose storage manager answers `grants`, counting the requests.
async function browserThatKeeps(grants) {
  const profile = newProfile();
  profiles.push(profile);
  chrome = await launch(profile);
  return async (query) => {
    const game = await openGame(chrome.context, site.url + query, {
      // The promise outlives the page, as the browser's does.
      beforeLoad: `(() => {
        window.keepAsked = 0;
        StorageManager.prototype.persisted = async () => localStorage.promised === "1";
        StorageManager.prototype.persist = async () => {
          window.keepAsked++;
          if (${grants}) localStorage.promised = "1";
          return ${grants};
        };
      })()`,
    });
    openPages.push(game.page);
    return game;
  };
}

async function answerOnce(game) {
  const { line } = await game.waitForLine(/ log "soal: (\d+) jawaban/);
  await game.command("wait 6");
  assert.equal(await game.page.evaluate(() => window.keepAsked), 0, "asked before any answer");
  await game.command(`tap jawab_${/soal: (\d+)/.exec(line)[1]}`);
  await game.waitForLine(/ answer game=1 /);
}

// Whether the report shows its note on the browser's storage.
async function reportSaysMayBeCleared(game) {
  await game.waitForLine(/ scene Laporan$/);
  await game.command("wait 1");
  return game.lines.some((l) => / log "report: the browser may clear the progress;/.test(l));
}

for (const [grants, said] of [[false, "may clear"], [true, "keeps"]]) {
  test(`a browser that ${grants ? "promises" : "declines"} is asked at the first answer; the report ${grants ? "says nothing" : "says so"}`, async () => {
    const open = await browserThatKeeps(grants);
    const game = await open("?start=Play1&seed=1");
    await answerOnce(game);
    await game.waitForLine(new RegExp(`^storage: the browser ${said} the progress$`));
    assert.equal(await game.page.evaluate(() => window.keepAsked), 1);
    // The next launch, once the page that held the store is closed.
    await game.page.close();
    const report = await open("?start=Laporan");
    assert.equal(await reportSaysMayBeCleared(report), !grants);
  });
}
