// The asset tree's second part: the page starts with what the splash needs (assets.data,
// preloaded) and fetches every other picture, voice and font (assets-rest.data, indexed by
// assets-rest.json) once the splash's first frame is on show, writing them into the same tree
// in the program's file system. The data holds the files in parts, in the order a child needs
// them (web/asset-parts.txt: the main menu's first, then chapter selection, the voices page by
// page, the games, ...); each part is written the moment its last byte has come, so the menu
// opens long before the rest is there. A bar at the foot of the page fills as they come, with a
// star riding its end: a child sees "something is coming" without reading. The program asks
// Module.hijaiyahPartArrived(name) before it opens a screen and waits with its loading stars
// until the parts that screen needs are there. A page opened on another screen (?start=) has no
// splash to hide the wait behind: the program then starts once everything is there, as it did
// with one package.
"use strict";

(function () {
  const INDEX = "assets-rest.json", DATA = "assets-rest.data";
  // A connection that drops is tried again, a little later each time, for as long as the
  // page is open: a phone in a car loses its signal for a moment and finds it again.
  const FIRST_RETRY_MS = 1000, LONGEST_RETRY_MS = 15000;

  const query = new URLSearchParams(location.search);

  // ---- The bar ----

  const STYLE = `
    #muat { position: fixed; left: 20vw; right: 20vw; bottom: 6vh; height: 3.2vh;
            min-height: 14px; border-radius: 999px; background: #fff3c4;
            box-shadow: 0 0 0 0.5vh #f9a825 inset; transition: opacity 0.6s;
            pointer-events: none; }
    #muat[hidden] { display: none; }
    #muat.selesai { opacity: 0; }
    #muat-isi { position: absolute; left: 0; top: 0; bottom: 0; width: 0; min-width: 3.2vh;
                border-radius: 999px; background: #43a047; transition: width 0.3s; }
    #muat-bintang { position: absolute; right: -2.4vh; top: 50%; width: 6vh; height: 6vh;
                    min-width: 26px; min-height: 26px; transform: translateY(-50%);
                    background: #fdd835; animation: muat-putar 2.4s linear infinite;
                    clip-path: polygon(50% 0%, 61% 35%, 98% 35%, 68% 57%, 79% 91%, 50% 70%,
                                       21% 91%, 32% 57%, 2% 35%, 39% 35%); }
    @keyframes muat-putar { to { transform: translateY(-50%) rotate(360deg); } }`;

  function makeBar() {
    const style = document.createElement("style");
    style.textContent = STYLE;
    document.head.appendChild(style);
    const bar = document.createElement("div");
    bar.id = "muat";
    bar.hidden = true;
    bar.setAttribute("role", "progressbar");
    bar.setAttribute("aria-label", "Memuat");
    const fill = document.createElement("div");
    fill.id = "muat-isi";
    const star = document.createElement("div");
    star.id = "muat-bintang";
    fill.appendChild(star);
    bar.appendChild(fill);
    document.body.appendChild(bar);
    return {
      show() { bar.hidden = false; },
      fill(part) {
        fill.style.width = (100 * part).toFixed(1) + "%";
        bar.setAttribute("aria-valuenow", Math.round(100 * part));
      },
      // Full for a moment, then gone: the child sees it finish.
      finish() {
        this.fill(1);
        setTimeout(() => bar.classList.add("selesai"), 400);
        setTimeout(() => { bar.hidden = true; }, 1000);
      },
    };
  }

  // ---- Fetching ----

  async function fetchIndex() {
    const response = await fetch(INDEX);
    if (!response.ok) throw new Error(INDEX + ": " + response.status);
    return response.json();
  }

  // The whole data file, `onBytes(bytes, received)` told as it comes.
  async function fetchData(size, onBytes) {
    const response = await fetch(DATA);
    if (!response.ok) throw new Error(DATA + ": " + response.status);
    if (!response.body) {
      const whole = new Uint8Array(await response.arrayBuffer());
      onBytes(whole, whole.length);
      return whole;
    }
    const bytes = new Uint8Array(size);
    const reader = response.body.getReader();
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (received + value.length > size) throw new Error(DATA + ": longer than its index says");
      bytes.set(value, received);
      received += value.length;
      onBytes(bytes, received);
    }
    if (received !== size) throw new Error(DATA + ": " + received + " of " + size + " bytes");
    return bytes;
  }

  async function fetchWithRetries(work) {
    for (let wait = FIRST_RETRY_MS; ; wait = Math.min(2 * wait, LONGEST_RETRY_MS)) {
      try {
        return await work();
      } catch (error) {
        console.warn("assets: " + error.message + "; trying again");
        await new Promise((resolve) => setTimeout(resolve, wait));
      }
    }
  }

  // ---- The parts ----

  // The names of the parts written into the tree, and of every part, once the index is known.
  const written = new Set();
  let allParts = null;

  // Whether the part `name` is in the tree. A name ending in * stands for every part it
  // begins ("juz*": every voice); a part the index does not hold (a page whose voices all came
  // with the pages before it) has nothing to wait for.
  Module.hijaiyahPartArrived = (name) => {
    if (Module.hijaiyahArrived) return true;
    if (allParts === null) return false;
    if (name.endsWith("*")) {
      const stem = name.slice(0, -1);
      return allParts.every((part) => !part.startsWith(stem) || written.has(part));
    }
    return written.has(name) || !allParts.includes(name);
  };

  function writeIntoTree(files, bytes) {
    for (const [path, start, end] of files) {
      Module.FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
      Module.FS.writeFile(path, bytes.subarray(start, end));
    }
  }

  // Writes every part whose last byte has come and that is not in the tree yet.
  function writeArrivedParts(index, bytes, received, began) {
    for (const [name, start, end] of index.parts) {
      if (end > received || written.has(name)) continue;
      const files = index.files.filter(([, from, to]) => from >= start && to <= end);
      writeIntoTree(files, bytes);
      written.add(name);
      console.log(`assets: part ${name} has arrived (${files.length} files, ` +
        `${Math.round(performance.now() - began)} ms)`);
    }
  }

  // Fetches and writes the rest part by part; Module.hijaiyahArrived once every file is in the
  // tree.
  async function fetchRest(bar) {
    const began = performance.now();
    const index = await fetchWithRetries(fetchIndex);
    allParts = index.parts.map(([name]) => name);
    bar.show();
    await fetchWithRetries(() => fetchData(index.size, (bytes, received) => {
      bar.fill(received / index.size);
      writeArrivedParts(index, bytes, received, began);
    }));
    Module.hijaiyahArrived = true;
    window.dispatchEvent(new Event("hijaiyah-arrived"));
    bar.finish();
    console.log(`assets: the rest of the tree has arrived (${index.files.length} files, ` +
      `${index.size} bytes, ${Math.round(performance.now() - began)} ms)`);
  }

  const bar = makeBar();
  if (query.get("start")) {
    Module.preRun.push(() => {
      Module.addRunDependency("rest of the tree");
      fetchRest(bar).then(() => Module.removeRunDependency("rest of the tree"));
    });
  } else {
    const firstFrame = Module.hijaiyahFirstFrame;
    Module.hijaiyahFirstFrame = () => {
      firstFrame();
      fetchRest(bar);
    };
  }
})();
