// Starts the site's service worker (sw.js) once the page has loaded and the rest of the asset
// tree has arrived (web/loading.js), so that keeping the site for offline use never competes
// with the first visit's own downloads.
"use strict";

(function () {
  if (!("serviceWorker" in navigator)) return;
  const register = () => {
    // "none": the check for a new build always asks the server, never the browser's copy.
    navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).catch((error) => {
      console.warn("offline: the game cannot be kept for offline use (" + error + ")");
    });
  };
  window.addEventListener("load", () => {
    if (window.Module && Module.hijaiyahArrived) register();
    else window.addEventListener("hijaiyah-arrived", register, { once: true });
  });
})();
