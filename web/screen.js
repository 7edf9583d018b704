// The game on a phone's screen: a phone held upright shows a picture asking to turn it while
// the game waits in the background (a computer's browser keeps the letterboxed game, however
// tall its window); the first touch asks for full screen where the browser allows it; the
// screen stays on while the program asks (a lesson reading by itself).
"use strict";

(function () {
  // A finger is the only pointer: a phone or a tablet, not a computer with a touch screen.
  const touchOnly = matchMedia("(hover: none) and (pointer: coarse)");
  const upright = matchMedia("(orientation: portrait)");
  const SCREEN_ON = /^\S+ host keepScreenOn "([01])"$/;
  let running = false;

  // ---- The picture asking to turn the phone ----

  const picture = document.createElement("div");
  picture.id = "putar";
  picture.hidden = true;
  picture.setAttribute("role", "alert");
  // A phone in the app's colours, with its dark outline, turning onto its side.
  picture.innerHTML =
    '<svg viewBox="0 0 200 200" aria-hidden="true">' +
    '<path d="M150 40 A70 70 0 0 1 170 110" fill="none" stroke="#ffd23f" stroke-width="12"' +
    ' stroke-linecap="round"/><path d="M156 104 L172 122 L184 100 Z" fill="#ffd23f"/>' +
    '<g class="hp"><rect x="66" y="30" width="68" height="140" rx="16" fill="#3f8efc"' +
    ' stroke="#3b2a55" stroke-width="8"/><rect x="78" y="48" width="44" height="96" rx="6"' +
    ' fill="#fff8ea"/><circle cx="100" cy="156" r="6" fill="#fff8ea"/>' +
    '<circle cx="100" cy="96" r="13" fill="#5fcf5a"/></g></svg>' +
    "<p>Putar HP-mu</p>";
  document.body.appendChild(picture);

  function showPicture() {
    const show = touchOnly.matches && upright.matches;
    if (show === !picture.hidden) return;
    picture.hidden = !show;
    if (running) Module._hijaiyah_background(show ? 1 : 0);
  }
  touchOnly.addEventListener("change", showPicture);
  upright.addEventListener("change", showPicture);
  showPicture();
  // The program starts after this script: it learns of a picture already on show.
  Module.postRun = (Module.postRun || []).concat(() => {
    running = true;
    if (!picture.hidden) Module._hijaiyah_background(1);
  });

  // ---- Full screen at the first touch ----

  function askFullScreen(event) {
    if (event.pointerType !== "touch") return;
    window.removeEventListener("pointerdown", askFullScreen, true);
    const page = document.documentElement;
    // Opened from the home screen, the app is full screen already.
    if (document.fullscreenElement || !page.requestFullscreen ||
        matchMedia("(display-mode: fullscreen)").matches) return;
    page.requestFullscreen({ navigationUI: "hide" })
      .then(() => screen.orientation && screen.orientation.lock
        ? screen.orientation.lock("landscape") : undefined)
      .catch(() => { /* the browser keeps its bars: the game fits inside them */ });
  }
  window.addEventListener("pointerdown", askFullScreen, true);

  // ---- The screen kept on ----

  let wanted = false, lock = null;

  function keepOn() {
    if (!wanted || lock || !navigator.wakeLock || document.visibilityState !== "visible") return;
    navigator.wakeLock.request("screen").then((sentinel) => {
      if (!wanted) return sentinel.release();
      lock = sentinel;
      sentinel.addEventListener("release", () => { if (lock === sentinel) lock = null; });
    }, (error) => console.warn("screen: the browser does not keep the screen on (" + error + ")"));
  }

  function letSleep() {
    if (lock) lock.release().catch(() => {});
    lock = null;
  }

  Module.hijaiyahLineListeners.push((line) => {
    const asked = SCREEN_ON.exec(line);
    if (!asked) return;
    wanted = asked[1] === "1";
    if (wanted) keepOn(); else letSleep();
  });
  // The browser lets the lock go while the page is hidden: it is asked for again on return.
  document.addEventListener("visibilitychange", keepOn);
})();
