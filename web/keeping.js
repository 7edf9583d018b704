// Asks the browser to keep the page's storage (the child's store) when the first answer is
// written, and tells the program what the browser promised, so that the report can say when
// the progress may be cleared by the browser and how to keep a copy.
"use strict";

(function () {
  const storage = navigator.storage;
  if (!storage || !storage.persisted || !storage.persist) return;
  // An answer the browser's storage keeps (not one kept in memory by a second tab).
  const KEPT_ANSWER = /^\S+ answer (?!.* kept=memory$)/;
  let asked = false;

  function tell(kept) {
    Module.hijaiyahStoragePersisted = kept;
    Module._hijaiyah_storage_promised(kept ? 1 : 0);
    console.log(kept ? "storage: the browser keeps the progress"
      : "storage: the browser may clear the progress");
  }

  // What the browser promised on an earlier visit, known before the program starts.
  Module.preRun.push(() => {
    Module.addRunDependency("persisted");
    storage.persisted()
      .then((kept) => { Module.hijaiyahStoragePersisted = kept; }, () => {})
      .finally(() => Module.removeRunDependency("persisted"));
  });

  Module.hijaiyahLineListeners.push((line) => {
    if (asked || Module.hijaiyahStoragePersisted === true || !KEPT_ANSWER.test(line)) return;
    asked = true;
    storage.persist().then(tell, () => tell(false));
  });
})();
