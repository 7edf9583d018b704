// The asset tree's second part: the page starts with what the splash needs (assets.data,
// preloaded) and fetches every other picture, voice and font (assets-rest.data, indexed by
// assets-rest.json) once the splash's first frame is on show, writing them into the same tree
// in the program's file system. A bar at the foot of the page fills as they come, with a star
// riding its end: a child sees "something is coming" without reading. The program asks
// Module.hijaiyahArrived before it leaves the splash and waits with its loading stars until
// it is true. A page opened on another screen (?start=) has no splash to hide the wait behind:
// the program then starts once everything is there, as it did with one package.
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

  // The whole data file, `onBytes(received)` told as it comes.
  async function fetchData(size, onBytes) {
    const response = await fetch(DATA);
    if (!response.ok) throw new Error(DATA + ": " + response.status);
    if (!response.body) return new Uint8Array(await response.arrayBuffer());
    const bytes = new Uint8Array(size);
    const reader = response.body.getReader();
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (received + value.length > size) throw new Error(DATA + ": longer than its index says");
      bytes.set(value, received);
      received += value.length;
      onBytes(received);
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

  function writeIntoTree(index, bytes) {
    for (const [path, start, end] of index.files) {
      Module.FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
      Module.FS.writeFile(path, bytes.subarray(start, end));
    }
  }

  // Fetches and writes the rest; Module.hijaiyahArrived once every file is in the tree.
  async function fetchRest(bar) {
    const began = performance.now();
    const index = await fetchWithRetries(fetchIndex);
    bar.show();
    const bytes = await fetchWithRetries(
      () => fetchData(index.size, (received) => bar.fill(received / index.size)));
    writeIntoTree(index, bytes);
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
