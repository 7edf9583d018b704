// What the browser tests share: the built site served on 127.0.0.1, Debian's Chromium started
// headless on a profile of its own (and killed like a crash when a test asks), and a page of
// the game whose event-log lines are read from its console as they come.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, afterEach, before } from "node:test";
import { chromium } from "playwright-core";

import { serve } from "../../tools/web/serve.mjs";

const CHROMIUM = process.env.HIJAIYAH_CHROMIUM || "/usr/bin/chromium";
// A line can take long on a busy two-core machine: the whole site is compiled and started.
const LINE_TIMEOUT_MS = 60_000;

export async function startSite() {
  const site = process.env.HIJAIYAH_SITE;
  if (!site) throw new Error("HIJAIYAH_SITE must name the folder tools/build-web wrote");
  const server = await serve(site);
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

export function newProfile() {
  return mkdtempSync(join(tmpdir(), "hijaiyah-profile-"));
}

export function removeProfile(dir) {
  // The browser's helper processes may still be writing for a moment after it ended.
  rmSync(dir, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
}

// Chromium on `profile`, as a person's browser: no flag that lets sound play before a touch.
export async function launch(profile) {
  const args = [
    "--headless=new", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
    "--disable-gpu", "--remote-debugging-port=0", "--window-size=1280,768",
    `--user-data-dir=${profile}`, "about:blank",
  ];
  // A process group of its own, so that ending it ends every process of the browser.
  const child = spawn(CHROMIUM, args, { stdio: ["ignore", "ignore", "pipe"], detached: true });
  const signal = (name) => {
    try {
      process.kill(-child.pid, name);
    } catch { /* already gone */ }
  };
  const endpoint = await new Promise((resolve, reject) => {
    let text = "";
    const timer = setTimeout(() => reject(new Error("Chromium did not start:\n" + text)), 30_000);
    child.stderr.on("data", (chunk) => {
      text += chunk;
      const found = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (found) {
        clearTimeout(timer);
        resolve(found[1]);
      }
    });
    child.on("exit", (code) => reject(new Error(`Chromium ended (${code}):\n${text}`)));
  });
  child.stderr.resume();
  const browser = await chromium.connectOverCDP(endpoint);
  const ended = new Promise((resolve) => child.on("exit", resolve));
  return {
    browser,
    context: browser.contexts()[0],
    pid: child.pid,
    // Ends Chromium at once, as a crash or a pulled battery would.
    async kill() {
      signal("SIGKILL");
      await ended;
    },
    async close() {
      await browser.close().catch(() => {});
      signal("SIGKILL");
      await ended;
    },
  };
}

// The game's page at `url`, with its console lines and page errors.
// `beforeLoad` runs in the page before any of its scripts.
export async function openGame(context, url, { width = 1280, height = 768, beforeLoad } = {}) {
  const page = await context.newPage();
  await page.setViewportSize({ width, height });
  if (beforeLoad) await page.addInitScript(beforeLoad);
  const game = new GamePage(page);
  await page.goto(url);
  return game;
}

export class GamePage {
  constructor(page) {
    this.page = page;
    this.lines = [];
    this.errors = [];
    this.waiters = [];
    page.on("console", (message) => this.heard(message.text()));
    page.on("pageerror", (error) => this.errors.push(String(error)));
  }

  heard(line) {
    this.lines.push(line);
    this.waiters = this.waiters.filter((w) => !w.check());
  }

  // The first line from index `from` on that matches `pattern`; waits for it.
  waitForLine(pattern, { from = 0, timeout = LINE_TIMEOUT_MS } = {}) {
    return new Promise((resolve, reject) => {
      const waiter = {
        check: () => {
          for (let i = from; i < this.lines.length; i++) {
            if (pattern.test(this.lines[i])) {
              clearTimeout(waiter.timer);
              resolve({ line: this.lines[i], index: i });
              return true;
            }
          }
          return false;
        },
      };
      if (waiter.check()) return;
      waiter.timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== waiter);
        reject(new Error(`no line ${pattern} in:\n${this.lines.slice(-40).join("\n")}`));
      }, timeout);
      this.waiters.push(waiter);
    });
  }

  // Gives line-mode commands at once, to be carried out at the same frame; their numbers.
  send(lines) {
    return this.page.evaluate((all) => all.map((l) => {
      window.hijaiyahCommands = (window.hijaiyahCommands || 0) + 1;
      window.hijaiyah.command(l);
      return window.hijaiyahCommands;
    }), lines);
  }

  // The answer to command number `n`: its "done N" or "error N" line.
  answerTo(n) {
    return this.waitForLine(new RegExp(`^\\S+ (done|error) ${n}\\b`));
  }

  // Gives one line-mode command and waits for its answer; throws when it could not be done.
  async command(line) {
    const [n] = await this.send([line]);
    const answer = await this.answerTo(n);
    if (/ error /.test(answer.line)) throw new Error(`${line}: ${answer.line}`);
    return answer;
  }

  progress() {
    return this.page.evaluate(() => window.hijaiyah.progress());
  }

  audioState() {
    return this.page.evaluate(() => window.hijaiyah.audioState());
  }
}

// What a test file shares: the site served, one browser on a profile of its own (started again
// on the same profile by `relaunch`, after a kill), and the pages its tests opened (in `pages`),
// closed after each test so that none holds the store for the next.
export function browserSession() {
  const session = {
    site: null,
    profile: null,
    chrome: null,
    pages: [],
    async relaunch() {
      session.chrome = await launch(session.profile);
    },
  };
  before(async () => {
    session.site = await startSite();
    session.profile = newProfile();
    session.chrome = await launch(session.profile);
  });
  afterEach(async () => {
    for (const page of session.pages.splice(0)) await page.close().catch(() => {});
  });
  after(async () => {
    await session.chrome?.close();
    session.site?.server.close();
    if (session.profile) removeProfile(session.profile);
  });
  return session;
}
