/*
 * Keeps the list of children in the table children, where `present` tells a child who is there
 * from a number that is used up. Reading steps a prepared statement from the StoreFile and resets
 * it; each change is handed to the StoreFile as one list of writes. Renaming and removing first
 * look the number up for a clear message, but their SQL repeats the condition, because another
 * copy of the program can change the table between the look and the write.
 */
#include "engine/sqlite_children.h"

#include <sqlite3.h>

#include <algorithm>

namespace engine {

namespace {

constexpr const char* kSelectChildren =
    "SELECT number, name, character FROM children WHERE present = 1 ORDER BY number";
// The number after the highest ever given, while fewer than ?3 children are there.
constexpr const char* kAddChild =
    "INSERT INTO children(number, name, character) SELECT next, ?1, ?2"
    " FROM (SELECT coalesce(max(number), 0) + 1 AS next FROM children)"
    " WHERE (SELECT count(*) FROM children WHERE present = 1) < ?3 RETURNING number";
// Testing `present` keeps a late rename from writing a name back into the emptied row of a removed
// child.
constexpr const char* kRenameChild =
    "UPDATE children SET name = ?2 WHERE number = ?1 AND present = 1";
// Never the last child, checked in the transaction that removes it; every later statement of
// that transaction removes only what belongs to a child no longer there.
constexpr const char* kRemoveChild =
    "UPDATE children SET present = 0, name = '' WHERE number = ?1 AND present = 1"
    " AND (SELECT count(*) FROM children WHERE present = 1) > 1";
// When kRemoveChild matched no row because the child is the last one, the child is still present,
// NOT EXISTS is false and these delete nothing.
constexpr const char* kRemoveRows[] = {
    "DELETE FROM history_answers WHERE child = ?1"
    " AND NOT EXISTS (SELECT 1 FROM children WHERE number = ?1 AND present = 1)",
    "DELETE FROM history_lesson_items WHERE child = ?1"
    " AND NOT EXISTS (SELECT 1 FROM children WHERE number = ?1 AND present = 1)",
    "DELETE FROM history_game_results WHERE child = ?1"
    " AND NOT EXISTS (SELECT 1 FROM children WHERE number = ?1 AND present = 1)",
    "DELETE FROM history_practice WHERE child = ?1"
    " AND NOT EXISTS (SELECT 1 FROM children WHERE number = ?1 AND present = 1)",
    "DELETE FROM history_clears WHERE child = ?1"
    " AND NOT EXISTS (SELECT 1 FROM children WHERE number = ?1 AND present = 1)",
};
// ?2 is one owned key's pattern as child ?1 spells it; child 1's plain keys hold no mark.
constexpr const char* kRemoveKeys =
    "DELETE FROM kv WHERE key GLOB ?2 AND (?1 != 1 OR instr(key, '#') = 0)"
    " AND NOT EXISTS (SELECT 1 FROM children WHERE number = ?1 AND present = 1)";

// The text is asked for before its length, so that the byte count belongs to the UTF-8 form just
// returned. NULL becomes an empty string.
std::string text(sqlite3_stmt* statement, int column) {
  const auto* bytes = sqlite3_column_text(statement, column);
  return bytes ? std::string(reinterpret_cast<const char*>(bytes),
                             static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
               : std::string();
}

}  // namespace

Result<std::vector<Child>> SqliteChildren::all() {
  auto* select = file_->statement(kSelectChildren);
  if (!select) return Failure{"children: the store cannot be read"};
  std::vector<Child> children;
  int stepped = SQLITE_ROW;
  while ((stepped = sqlite3_step(select)) == SQLITE_ROW)
    children.push_back(
        {sqlite3_column_int(select, 0), text(select, 1), sqlite3_column_int(select, 2)});
  // The list is replaced by a failure when stepping ended early, so a caller never takes part of
  // the children for all of them.
  Result<std::vector<Child>> result = std::move(children);
  if (stepped != SQLITE_DONE)
    result = Failure{std::string("children: ") + sqlite3_errmsg(sqlite3_db_handle(select))};
  // Reset on success and failure alike: a statement left in the middle of its rows would keep its
  // read of the file open.
  sqlite3_reset(select);
  return result;
}

Result<int> SqliteChildren::add(const std::string& name, int character) {
  std::int64_t number = 0;
  const auto kept = file_->write(
      {{kAddChild, {name, std::int64_t{character}, std::int64_t{kMostChildren}}}}, &number);
  if (!kept) return Failure{"children: " + kept.reason()};
  // The insert returns no row when kMostChildren are present, which leaves `number` at 0; numbers
  // given start at 1. Removed rows still count for the maximum: with 1, 2 and 3 given and 3
  // removed, the next child is 4.
  if (number == 0)
    return Failure{"children: there are " + std::to_string(kMostChildren) + " already"};
  return static_cast<int>(number);
}

Result<void> SqliteChildren::mustBeThere(int number) {
  const auto children = all();
  if (!children) return Failure{children.reason()};
  const auto& list = children.value();
  if (std::none_of(list.begin(), list.end(),
                   [number](const Child& c) { return c.number == number; }))
    return Failure{"children: there is no child " + std::to_string(number)};
  return {};
}

Result<void> SqliteChildren::rename(int number, const std::string& name) {
  if (auto there = mustBeThere(number); !there) return there;
  const auto kept = file_->write({{kRenameChild, {std::int64_t{number}, name}}});
  if (!kept) return Failure{"children: " + kept.reason()};
  return {};
}

// The child's own row must come first in the list, since every later statement deletes only once
// that row is no longer present. The lookup afterwards is meant to fail: finding the child still
// there means that the removal was declined.
Result<void> SqliteChildren::remove(int number) {
  if (auto there = mustBeThere(number); !there) return there;
  const std::int64_t child = number;
  std::vector<StoreWrite> writes{{kRemoveChild, {child}}};
  for (const char* sql : kRemoveRows)
    writes.push_back({sql, {child}, StoreWrite::Holds::OtherHistory});
  for (const auto& pattern : owned_)
    writes.push_back({kRemoveKeys, {child, childKey(pattern, number)}});
  if (const auto kept = file_->write(writes); !kept) return Failure{"children: " + kept.reason()};
  // The transaction itself kept the last child, should another copy have removed the others
  // meanwhile.
  if (mustBeThere(number)) return Failure{"children: the last child is never removed"};
  return {};
}

}  // namespace engine
