// Moving the child's progress with files, for the report's buttons: a copy of the store that
// the program wrote into the page's memory is downloaded, and a file the parent picks is read
// into the page's memory and handed to the program, which loads it in place of the store or
// refuses it. The program calls the two hooks below; page.js has made Module already.
(() => {
  "use strict";

  // Where a chosen file waits for the program; it removes the file once it has read it.
  const CHOSEN = "/tmp/kemajuan-dipilih.sqlite";

  Module.hijaiyahDownload = (path, name) => {
    const bytes = Module.FS.readFile(path);
    Module.FS.unlink(path);
    const url = URL.createObjectURL(new Blob([bytes], { type: "application/vnd.sqlite3" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The browser has taken the address once the click has been handled.
    setTimeout(() => URL.revokeObjectURL(url), 60_000);
  };

  // One picker, made once: a parent who cancels it leaves the report as it was.
  let picker = null;
  Module.hijaiyahChooseProgress = () => {
    if (!picker) {
      picker = document.createElement("input");
      picker.type = "file";
      picker.accept = ".sqlite,application/vnd.sqlite3,application/x-sqlite3";
      picker.hidden = true;
      document.body.appendChild(picker);
      picker.addEventListener("change", () => {
        const file = picker.files[0];
        picker.value = "";
        if (file) file.arrayBuffer().then(hand);
      });
    }
    // The touch on the button that asked is still the page's latest gesture: the browser opens
    // the picker for it.
    picker.click();
  };

  function hand(buffer) {
    Module.FS.writeFile(CHOSEN, new Uint8Array(buffer));
    Module.ccall("hijaiyah_load_progress", null, ["string"], [CHOSEN]);
  }
})();
