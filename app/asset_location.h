// Where the program finds its asset tree when --assets does not say: beside an installed
// program (prefix/bin/hijaiyah reads prefix/share/hijaiyah), else the tree the build made.
#pragma once

#include <filesystem>
#include <string>

// The installed tree relative to `executable` when it holds a catalogue, else `builtTree`.
std::string defaultAssetRoot(const std::filesystem::path& executable, const std::string& builtTree);

// The running program's own file, symbolic links resolved; empty when it cannot be told.
std::filesystem::path runningExecutable();
