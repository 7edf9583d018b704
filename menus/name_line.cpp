#include "menus/name_line.h"

#include <algorithm>
#include <vector>

#include "engine/label.h"
#include "engine/label_row.h"

using namespace engine;

namespace {

constexpr const char* kLatinFont = "fonts/po.ttf";
constexpr const char* kArabicFont = "fonts/tradbdo.ttf";

struct Run {
  std::string text;
  bool arabic = false;
};

// Arabic code points take two bytes starting 0xD8 to 0xDB (U+0600 to U+06FF).
bool arabicLead(unsigned char byte) {
  return byte >= 0xD8 && byte <= 0xDB;
}

bool continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The name cut into runs of one script; spaces and digits go with the run they stand in.
std::vector<Run> runsOf(const std::string& name) {
  std::vector<Run> runs;
  for (std::size_t at = 0; at < name.size();) {
    std::size_t end = at + 1;
    while (end < name.size() && continuation(static_cast<unsigned char>(name[end]))) ++end;
    const unsigned char lead = static_cast<unsigned char>(name[at]);
    const bool neutral = lead == ' ' || (lead >= '0' && lead <= '9');
    const bool arabic = arabicLead(lead);
    const bool onlyNeutral =
        !runs.empty() && runs.back().text.find_first_not_of(" 0123456789") == std::string::npos;
    if (!neutral && onlyNeutral)
      runs.back().arabic = arabic;
    else if (runs.empty() || (!neutral && runs.back().arabic != arabic))
      runs.push_back({"", arabic});
    runs.back().text += name.substr(at, end - at);
    at = end;
  }
  return runs;
}

// The spaces between two runs stand where the line's reading order puts them. A run written
// the other way round from the line draws its last spaces at its far side, away from the run
// after it, so they open that next run instead.
void keepSpacesBetweenRuns(std::vector<Run>& runs) {
  const bool rightToLeft = runs.front().arabic;
  for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
    if (runs[i].arabic == rightToLeft) continue;
    const std::size_t end = runs[i].text.find_last_not_of(' ');
    if (end == std::string::npos) continue;
    runs[i + 1].text.insert(0, runs[i].text.substr(end + 1));
    runs[i].text.erase(end + 1);
  }
}

LabelPtr runLabel(const Run& run, float size, Color4B ink) {
  auto label = Label::createWithTTF(run.text, run.arabic ? kArabicFont : kLatinFont,
                                    run.arabic ? size * 1.4f : size);
  label->setTextColor(ink);
  return label;
}

}  // namespace

NodePtr nameLine(const std::string& name, float size, Color4B ink, Size room) {
  auto line = Node::create();
  line->setContentSize(room);
  line->setAnchorPoint({0.5f, 0.5f});
  const Vec2 centre{room.width / 2, room.height / 2};
  std::vector<Run> runs = runsOf(name);
  if (runs.size() <= 1) {
    auto label = runLabel(runs.empty() ? Run{} : runs.front(), size, ink);
    label->setPosition(centre);
    label->fitInto(room);
    line->addChild(label);
    return line;
  }
  keepSpacesBetweenRuns(runs);
  // The row sets its first piece at the right, as Arabic is read: a name that starts in Latin
  // letters reads from the left, so its runs go in from the last.
  if (!runs.front().arabic) std::reverse(runs.begin(), runs.end());
  std::vector<LabelPtr> pieces;
  for (const Run& run : runs) {
    pieces.push_back(runLabel(run, size, ink));
    pieces.back()->setPosition(centre);
    line->addChild(pieces.back());
  }
  auto row = LabelRow::create(pieces);
  line->addChild(row, LabelRow::kBeforePieces);
  row->joinAround(centre, room);
  return line;
}
