// Whether a file brought in from outside (a copy made on another device, or any file a parent
// picks) is a store of this app that may take the place of the whole store: it opens as an
// SQLite file, every page of it reads back sound, it holds no trigger and no view at all (the
// app runs nothing a file brings), every one of the app's tables is there in this version's
// shape, and its history is no newer than this version's.
#pragma once

#include <string>

struct sqlite3;

namespace engine {

// Why `db` is not a store of this app, in words for the log and the parent, or empty.
std::string whyNotAStore(sqlite3* db);

}  // namespace engine
