// Where the app keeps its key-value store file.
//
// - `--store PATH` names the file; its folder must already exist, and nothing is created for it.
// - Otherwise $XDG_DATA_HOME/hijaiyah/store.sqlite when XDG_DATA_HOME is an absolute path (a
//   relative one is ignored, as the XDG base directory rules say), else
//   $HOME/.local/share/hijaiyah/store.sqlite. That default folder is made when it is missing,
//   readable by its owner only, and no folder anywhere else.
// - Without an absolute HOME either, there is nowhere to keep the values.
#pragma once

#include <optional>
#include <string>

#include "engine/result.h"

// The default store file, or nothing when the environment gives no place for it. Reads
// XDG_DATA_HOME and HOME; creates nothing.
std::optional<std::string> defaultStorePath();

// The store file to open for `--store` `given` (empty: the default), its folder made when it is
// the default one; nothing when there is nowhere to keep the values; a failure, in one line
// fit for the user, when the folder of a given file does not exist.
engine::Result<std::optional<std::string>> prepareStorePath(const std::string& given);
