/*
 * Reads the children kept in a store, either to print them as CSV or to check that a requested
 * child number is among them, and reports a failure as one line on the error stream.
 */
#include "app/children_command.h"

#include "engine/sqlite_history.h"

std::string csvField(const std::string& text) {
  // The empty test comes first because front() and back() need at least one character.
  const bool plain = text.find_first_of(",\"\r\n") == std::string::npos &&
                     (text.empty() || (text.front() != ' ' && text.back() != ' '));
  if (plain) return text;
  std::string quoted = "\"";
  // A name such as a "b" comes out as "a ""b""", the outer pair being the field's own quotes.
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

bool storeHasChild(engine::Children& children, int number, std::ostream& errors) {
  const auto all = children.all();
  if (all)
    for (const auto& child : all.value())
      if (child.number == number) return true;
  errors << "hijaiyah: --child " << number << ": the store has no such child"
         << (all ? "" : " (" + all.reason() + ")") << "\n";
  return false;
}

int childrenCommand(const std::string& storePath, std::ostream& out, std::ostream& errors) {
  if (storePath.empty()) {
    errors << "hijaiyah: there is no store to read: HOME is not set (name one with --store)\n";
    return 1;
  }
  const auto children = engine::readStoredChildren(storePath);
  if (!children) {
    errors << "hijaiyah: cannot read the store " << children.reason() << "\n";
    return 1;
  }
  // The header waits until the read has succeeded, so a failed command prints nothing on out.
  out << "child,name,answers\n";
  for (const auto& stored : children.value())
    out << stored.child.number << "," << csvField(stored.child.name) << "," << stored.answers
        << "\n";
  return 0;
}
