// The page around the game: it claims the child's store for this tab and loads it from the
// browser's storage before the program starts, holds each event-log line that reports a write
// until that write is in the browser's storage, sizes the canvas to the viewport at the
// device's pixel ratio, makes the browser's Back button the game's Back key, and offers the
// test hooks of window.hijaiyah.
"use strict";

(function () {
  const STORE_DIR = "/store";
  // What the program is told of the browser's storage (app/web_main.cpp reads the same numbers).
  const KEPT = 0, ANOTHER_TAB = 1, REFUSED = 2;
  // About the pixels of a large phone in landscape: more would slow every frame for detail a
  // child cannot see.
  const MOST_PIXELS = 2400 * 1200;
  // Lines that say a value is kept in the store: they wait until the browser's storage holds
  // it. One that says it is kept in memory waits for nothing.
  // So does the line of a copy of the progress put in the store's place, or the store before it
  // brought back (web/transfer.js).
  const REPORTS_A_WRITE =
    /^\S+ (store|answer) (?!.* kept=memory$)|^\S+ log "progress (loaded|restored) /;

  const canvas = document.getElementById("canvas");
  const query = new URLSearchParams(location.search);
  let started = false;
  let firstFrameAt = null;  // milliseconds from the navigation to the first frame on show
  const waitingCommands = [];

  // ---- The canvas's size in device pixels ----

  // The canvas's box is the viewport less the screen's safe-area insets (screen.css).
  function pixelSize() {
    const box = canvas.getBoundingClientRect();
    const width = Math.max(1, box.width), height = Math.max(1, box.height);
    const cap = Math.sqrt(MOST_PIXELS / (width * height));
    const ratio = Math.max(1, Math.min(window.devicePixelRatio || 1, cap));
    return [Math.round(width * ratio), Math.round(height * ratio)];
  }

  function followResize() {
    if (!started) return;
    const [w, h] = pixelSize();
    Module._hijaiyah_resize(w, h);
  }

  // ---- Where the store lives ----

  // The first tab to claim the store keeps it while it is open; another tab of the game runs
  // on memory. A tab reloaded may find the lock still held for a moment by its old page.
  function claimStore() {
    if (!navigator.locks) return Promise.resolve(KEPT);
    const attempt = () => new Promise((resolve) => {
      navigator.locks.request("hijaiyah-store", { ifAvailable: true }, (lock) => {
        if (!lock) return resolve(false);
        resolve(true);
        return new Promise(() => {});  // held for as long as the page lives
      }).catch(() => resolve(false));
    });
    const tryAgain = (left) => attempt().then((held) => {
      if (held) return KEPT;
      if (left === 0) return ANOTHER_TAB;
      return new Promise((r) => setTimeout(r, 250)).then(() => tryAgain(left - 1));
    });
    return tryAgain(4);
  }

  function loadStore(done) {
    claimStore().then((claim) => {
      if (claim !== KEPT) return done(claim);
      try {
        Module.FS.mkdir(STORE_DIR);
        Module.FS.mount(Module.IDBFS, {}, STORE_DIR);
      } catch (e) {
        return done(REFUSED);
      }
      Module.FS.syncfs(true, (error) => {
        if (!error) return done(KEPT);
        try { Module.FS.unmount(STORE_DIR); } catch (e) { /* nothing was mounted */ }
        done(REFUSED);
      });
    });
  }

  // ---- Writes reach the browser's storage before their lines ----

  let storage = KEPT;
  let syncsStarted = 0, syncsEnded = 0, syncing = false, syncAgain = false;
  let failureSaid = false;
  const heldLines = [];  // {line, needs}: shown once sync number `needs` has ended

  function show(line) {
    console.log(line);
  }

  function startSync() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    syncsStarted++;
    Module.FS.syncfs(false, (error) => {
      syncing = false;
      syncsEnded++;
      if (error && !failureSaid) {
        failureSaid = true;
        show("storage: the browser did not keep the last writes (" + error + ")");
      }
      while (heldLines.length && heldLines[0].needs <= syncsEnded) show(heldLines.shift().line);
      if (syncAgain) {
        syncAgain = false;
        startSync();
      }
    });
  }

  function logLine(line) {
    for (const heard of Module.hijaiyahLineListeners) heard(line);
    if (storage !== KEPT) return show(line);
    if (REPORTS_A_WRITE.test(line)) {
      // The write was made before its line: the next sync to start carries it (one already
      // under way may have looked at the files before the write).
      heldLines.push({ line, needs: syncsStarted + 1 });
      startSync();
    } else if (heldLines.length) {
      heldLines.push({ line, needs: heldLines[heldLines.length - 1].needs });
    } else {
      show(line);
    }
  }

  // Writes that no line reports (practice time, lessons heard) are carried within a few
  // seconds, and everything when the page is hidden or closed. A sync carries only the files
  // that changed since the last one.
  function syncWhenChanged() {
    if (storage === KEPT && started && !syncing) startSync();
  }

  // ---- How the frames are drawn ----

  // WebGL drawn by the processor (a browser with no graphics card to use) costs many times what
  // SDL's own software renderer does: WebGL is asked for only where a graphics card draws it.
  // "?renderer=webgl" or "?renderer=software" decides instead, for measuring.
  function drawInSoftware() {
    const asked = query.get("renderer");
    if (asked === "software" || asked === "webgl") return asked === "software";
    try {
      const probe = document.createElement("canvas").getContext("webgl",
        { failIfMajorPerformanceCaveat: true });
      if (!probe) return true;
      // Not every browser tells a rasteriser by the caveat: its name tells.
      const info = probe.getExtension("WEBGL_debug_renderer_info");
      const name = info ? String(probe.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
      const lose = probe.getExtension("WEBGL_lose_context");
      if (lose) lose.loseContext();
      return /swiftshader|llvmpipe|softpipe|software/i.test(name);
    } catch (e) {
      return true;
    }
  }

  // ---- The browser's Back button ----

  // Browsers skip history entries made before the user's first gesture, so the entry that
  // keeps Back inside the game is made at the first touch, click or key.
  let backArmed = false;
  function armBack() {
    if (backArmed) return;
    backArmed = true;
    history.pushState({ hijaiyah: "game" }, "");
  }
  window.addEventListener("popstate", () => {
    if (!backArmed) return;
    history.pushState({ hijaiyah: "game" }, "");
    if (started) Module._hijaiyah_back();
  });
  for (const kind of ["pointerdown", "touchstart", "keydown"])
    window.addEventListener(kind, armBack, { capture: true });

  // ---- The program ----

  function commandLine() {
    const [w, h] = pixelSize();
    const args = ["--size", w + "x" + h];
    const start = query.get("start"), seed = query.get("seed");
    // Only these two reach the program, and only as plain words and numbers.
    if (start && /^[A-Za-z0-9]{1,32}$/.test(start)) args.push("--start", start);
    if (seed && /^[0-9]{1,10}$/.test(seed)) args.push("--seed", seed);
    return args;
  }

  function showGoodbye() {
    canvas.hidden = true;
    document.getElementById("pamit").hidden = false;
    document.getElementById("main_lagi").focus();
  }
  document.getElementById("main_lagi").addEventListener("click", () => location.reload());

  window.Module = {
    canvas,
    arguments: commandLine(),
    hijaiyahSoftware: drawInSoftware(),
    print: logLine,
    printErr: (line) => console.warn(line),
    // What the page's other scripts (keeping.js, screen.js) do as each line is written.
    hijaiyahLineListeners: [],
    preRun: [() => {
      Module.addRunDependency("store");
      loadStore((state) => {
        storage = state;
        Module.hijaiyahStorage = state;
        Module.removeRunDependency("store");
      });
    }],
    onRuntimeInitialized: () => {
      started = true;
      for (const line of waitingCommands.splice(0)) runCommand(line);
    },
    hijaiyahFirstFrame: () => {
      firstFrameAt = performance.now();
    },
    hijaiyahEnded: () => {
      syncWhenChanged();
      showGoodbye();
    },
  };

  function runCommand(line) {
    Module.ccall("hijaiyah_command", null, ["string"], [String(line)]);
  }

  window.addEventListener("resize", followResize);
  setInterval(syncWhenChanged, 2000);
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") syncWhenChanged();
  });
  window.addEventListener("pagehide", syncWhenChanged);

  // ---- Test hooks ----

  window.hijaiyah = {
    // One line-mode command against the live game, answered by "done N" or "error N" lines.
    command(line) {
      if (started) runCommand(line);
      else waitingCommands.push(line);
    },
    // What the child knows of each letter, as `hijaiyah --progress` prints it.
    progress() {
      return started ? Module.UTF8ToString(Module._hijaiyah_progress()) : "";
    },
    // Milliseconds from the navigation to the game's first frame on show; null until then.
    firstFrameMs() {
      return firstFrameAt;
    },
    // The sound output's state: "running" once sound plays.
    audioState() {
      const sdl = Module.SDL2;
      return sdl && sdl.audioContext ? sdl.audioContext.state : "none";
    },
  };
})();
