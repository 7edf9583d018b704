// Moving the progress in a browser: a copy of the store is downloaded as
// hijaiyah-kemajuan-YYYY-MM-DD.sqlite, and a load opens the browser's file picker (the touch on
// the button that asked is the gesture the browser wants for it). The page's script reads the
// file chosen into the file system and hands it to loadChosen(), which loads it or refuses it
// and draws the report again to say so.
#pragma once

#include <functional>
#include <string>

#include "engine/store_transfer.h"

namespace engine::sdl {

class WebProgressTransfer : public StoreTransfer {
 public:
  // `shown` is called once a chosen file has been loaded or refused, to show the notice.
  WebProgressTransfer(StoreFile& file, Log& log, std::function<void()> shown);

  void save() override;
  bool load() override;

  // The file the page's script wrote at `path` from the picker; removed afterwards.
  void loadChosen(const std::string& path);

 private:
  std::function<void()> shown_;
};

}  // namespace engine::sdl
