// A phone's browser opens no on-screen keyboard for the canvas: while the game asks for a
// child's name, the page shows a real text field over it, holding what the game's field held,
// and hands back the whole line at every change. The game checks the name itself and says on
// its own screen what it refuses.
"use strict";

(function () {
  // Room for a name the game will refuse as too long, so that it can say so.
  const LONGEST = 60;
  let field = null;

  function make() {
    const input = document.createElement("input");
    input.id = "nama";
    input.type = "text";
    input.hidden = true;
    input.maxLength = LONGEST;
    input.autocomplete = "off";
    input.spellcheck = false;
    input.setAttribute("autocapitalize", "words");
    input.setAttribute("aria-label", "Nama anak");
    input.addEventListener("input", () => {
      Module.ccall("hijaiyah_text", null, ["string"], [input.value]);
    });
    // The keys belong to the field: the game's own keyboard handling must not type them twice.
    for (const kind of ["keydown", "keypress", "keyup"]) {
      input.addEventListener(kind, (event) => {
        event.stopPropagation();
        if (kind === "keydown" && event.key === "Enter") input.blur();
      });
    }
    document.body.appendChild(input);
    return input;
  }

  Module.hijaiyahTextField = (show, current) => {
    field = field || make();
    if (show) {
      field.value = current;
      field.hidden = false;
      field.focus();
    } else {
      field.blur();
      field.hidden = true;
    }
  };
})();
