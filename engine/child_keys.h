// How a value that one child owns is spelled in the key-value store. Child 1's values keep the
// plain key they had before there were several children ("peci1"); child N's, for N from 2, are
// the plain key, "#" and N ("peci1#2", "bermain3#5"). No key of the app holds "#", so these
// can never meet another key, and every key ending in "#N" is child N's.
#pragma once

#include <string>
#include <vector>

namespace engine {

inline constexpr char kChildMark = '#';

// Which keys a child owns: glob patterns over the plain keys ("peci1", "bermain[0-9]*"), as
// SQLite's GLOB reads them.
using OwnedKeys = std::vector<std::string>;

std::string childKey(const std::string& key, int child);
// Whether the plain key `key` is one of those `owned` lists.
bool isOwned(const OwnedKeys& owned, const std::string& key);
// Whether `stored`, a key as the store holds it, is child `child`'s own value.
bool belongsTo(const OwnedKeys& owned, const std::string& stored, int child);

}  // namespace engine
