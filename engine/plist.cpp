/*
 * Turns property-list XML into a value tree in two passes: pugixml parses the text into a
 * document, then a Converter walks its elements recursively and builds the matching values. The
 * input and its name stay with the Converter throughout, because a failure at any depth throws a
 * PlistError whose line is counted from the XML text. Reading from a path adds one step in front
 * and reports an unreadable file through the same exception type.
 */
#include "engine/plist.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <pugixml.hpp>
#include <string_view>

#include "engine/decimal.h"
#include "engine/file_reader.h"

namespace engine {

namespace {

// Deeper trees than this are refused: converting and freeing them recurses once per level, and
// no real property list comes near it.
constexpr int kMaxDepth = 256;

// Standard escapes (&lt; &#1576; ...) are decoded; the DOCTYPE is skipped and never interpreted,
// so no declared entity is ever substituted. Whitespace is kept when it is a string's only text.
constexpr unsigned kParseOptions =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_ws_pcdata_single;

// Element children only: whitespace and stray text between values carry nothing.
pugi::xml_node nextElement(pugi::xml_node node) {
  while (node && node.type() != pugi::node_element) node = node.next_sibling();
  return node;
}
pugi::xml_node firstChildElement(pugi::xml_node node) {
  return nextElement(node.first_child());
}
pugi::xml_node nextSiblingElement(pugi::xml_node node) {
  return nextElement(node.next_sibling());
}

// A line of 0 or less means no line is known and is left out: "a.plist: why" instead of
// "a.plist:3: why".
std::string formatWhat(const std::string& file, int line, const std::string& what) {
  if (line <= 0) return file + ": " + what;
  return file + ":" + std::to_string(line) + ": " + what;
}

// Keeps references to the XML and the name, not copies, so both must outlive it; `parsePlist` uses
// it within a single expression.
class Converter {
 public:
  Converter(const std::string& xml, const std::string& name) : xml_(xml), name_(name) {}

  Value document() {
    pugi::xml_document doc;
    const auto result =
        doc.load_buffer(xml_.data(), xml_.size(), kParseOptions, pugi::encoding_utf8);
    if (!result) fail(result.offset, std::string("not well formed: ") + result.description());
    const auto root = doc.document_element();
    if (!root || std::strcmp(root.name(), "plist") != 0) fail(root, "not a plist");
    const auto value = firstChildElement(root);
    if (!value) fail(root, "not a plist: <plist> holds no value");
    if (nextSiblingElement(value)) fail(nextSiblingElement(value), "more than one root");
    // The root value counts as level 1, so 256 nested levels convert and the 257th is refused. The
    // values copy what they need, since `doc` is freed on return.
    return convert(value, 1);
  }

 private:
  Value convert(pugi::xml_node node, int depth) {
    if (depth > kMaxDepth) fail(node, "nested too deeply");
    const std::string_view tag = node.name();
    if (tag == "dict") return dictionary(node, depth);
    if (tag == "array") return array(node, depth);
    if (tag == "string" || tag == "date" || tag == "data") return text(node);
    if (tag == "integer") return integer(node);
    if (tag == "real") return real(node);
    if (tag == "true") return true;
    if (tag == "false") return false;
    fail(node, "unknown element <" + std::string(tag) + ">");
  }

  Value array(pugi::xml_node node, int depth) {
    ValueVector items;
    for (auto child = firstChildElement(node); child; child = nextSiblingElement(child))
      items.push_back(convert(child, depth + 1));
    return items;
  }

  Value dictionary(pugi::xml_node node, int depth) {
    ValueMap entries;
    for (auto key = firstChildElement(node); key; key = nextSiblingElement(key)) {
      if (std::strcmp(key.name(), "key") != 0) fail(key, "dict entry without <key>");
      const auto value = nextSiblingElement(key);
      // A second <key> straight after the first means the value is missing; taking it as the value
      // would shift every later pair by one.
      if (!value || std::strcmp(value.name(), "key") == 0)
        fail(key, "key \"" + text(key) + "\" has no value");
      // When a key occurs twice, the later value replaces the earlier.
      entries.insert_or_assign(text(key), convert(value, depth + 1));
      // Moves onto the value, so that the loop's own step lands on the next key.
      key = value;
    }
    return entries;
  }

  // All text of the element: CDATA sections and escaped runs may split it into several pieces.
  static std::string text(pugi::xml_node node) {
    std::string out;
    for (auto child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
        out += child.value();
    }
    return out;
  }

  Value integer(pugi::xml_node node) {
    std::int64_t number = 0;
    // The type of `number` picks the `parseNumber` overload, here the 64-bit integer one.
    if (!parseNumber(text(node), number)) fail(node, "bad integer \"" + text(node) + "\"");
    return number;
  }

  Value real(pugi::xml_node node) {
    double number = 0;
    if (!parseNumber(text(node), number)) fail(node, "bad real \"" + text(node) + "\"");
    return number;
  }

  // Strips what `from_chars` does not accept, surrounding blanks and a leading plus: " +42 "
  // becomes "42".
  static std::string_view trimmed(std::string_view digits) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!digits.empty() && blank(digits.front())) digits.remove_prefix(1);
    while (!digits.empty() && blank(digits.back())) digits.remove_suffix(1);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    return digits;
  }

  static bool parseNumber(std::string_view digits, std::int64_t& number) {
    digits = trimmed(digits);
    const auto end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, number);
    // The whole text must be consumed: "12x" stops at the x and is refused, as are empty text and
    // a number beyond 64 bits.
    return !digits.empty() && error == std::errc() && stop == end;
  }

  static bool parseNumber(std::string_view digits, double& number) {
    return parseDecimal(trimmed(digits), number);
  }

  [[noreturn]] void fail(pugi::xml_node node, const std::string& what) const {
    fail(node ? node.offset_debug() : 0, what);
  }

  [[noreturn]] void fail(std::ptrdiff_t offset, const std::string& what) const {
    const auto end = xml_.begin() + std::clamp<std::ptrdiff_t>(offset, 0, xml_.size());
    const int line = 1 + static_cast<int>(std::count(xml_.begin(), end, '\n'));
    throw PlistError(name_, line, what);
  }

  const std::string& xml_;
  const std::string& name_;
};

}  // namespace

// The base is initialised first, so the message is built from `file` before it is moved into the
// member.
PlistError::PlistError(std::string file, int line, const std::string& what)
    : std::runtime_error(formatWhat(file, line, what)), file_(std::move(file)), line_(line) {}

Value parsePlist(const std::string& xml, const std::string& name) {
  return Converter(xml, name).document();
}

Value readPlistFile(const std::string& path) {
  auto file = readOrdinaryFile(path);
  if (!file.bytes) throw PlistError(path, 0, file.problem);
  return parsePlist(*file.bytes, path);
}

}  // namespace engine
