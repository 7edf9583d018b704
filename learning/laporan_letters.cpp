// The report's letters page: what the child knows of each letter (of each reading, on a later
// volume), those taken one for the other, the practice of the last days and the best stars;
// the switch between volumes; and forgetting the history.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/label.h"
#include "engine/layer.h"
#include "learning/catalogue.h"
#include "learning/laporan.h"
#include "learning/practice_days.h"
#include "learning/volume_readings.h"
#include "play/game_registry.h"
#include "shell/helper.h"

using namespace engine;

namespace {

constexpr const char* kTextFont = "fonts/po.ttf";
constexpr const char* kArabicFont = "fonts/tradbdo.ttf";
constexpr Color4B kInk{40, 40, 70, 255};
constexpr Color4B kSoftInk{90, 90, 120, 255};

// The cells: 7 to a row, read from the right, 62 units wide (the 84-unit tile at 0.74), in
// four rows for volume 1's 28 letters. A volume of more readings takes more, smaller cells in
// the same 476 x 272 block, its glyphs and captions as much smaller, a caption never under 10
// units on the screen (13.5 at the cell's 0.74).
constexpr std::size_t kColumns = 7;
constexpr float kCellScale = 0.74f;
constexpr float kCellStep = 68;
constexpr float kRightmostCellX = 475;
constexpr float kTopCellY = 398;
constexpr std::size_t kRows = 4;
constexpr float kGlyphSize = 38;
constexpr float kCaptionSize = 16;
constexpr float kLeastCaptionSize = 13.5f;

struct CellGrid {
  std::size_t columns;
  float step;  // between cells' middles, across and down
};

CellGrid gridFor(std::size_t cells) {
  CellGrid best{kColumns, kCellStep};
  if (cells <= kColumns * kRows) return best;
  best.step = 0;
  const float wide = kCellStep * kColumns, high = kCellStep * kRows;
  for (std::size_t columns = kColumns; columns <= cells; ++columns) {
    const auto rows = static_cast<float>((cells + columns - 1) / columns);
    const float step = std::min(wide / static_cast<float>(columns), high / rows);
    if (step > best.step) best = {columns, step};
  }
  return best;
}

// The volume switch beside the title: a tile for each volume, the one shown in blue.
constexpr float kSwitchScale = 0.6f;
constexpr float kSwitchStep = 56;
constexpr float kRightmostSwitchX = 470;
constexpr float kTitleY = 478;
constexpr Color3B kShownVolumeTint{110, 185, 245};
constexpr Color3B kOtherVolumeTint{235, 235, 240};

// How one state of knowledge looks. The cells and the legend both take their tint from here, so
// they cannot disagree.
struct StateLook {
  mastery::State state;
  const char* words;
  Color3B tint;
};
// The legend shows these rows from left to right and has one x for each in `addLegend`, so a new
// row needs a new x there. The first row is also the fallback of `tintOf`.
constexpr StateLook kLooks[] = {
    {mastery::State::New, "Belum", {215, 215, 215}},
    {mastery::State::Learning, "Sedang belajar", {255, 200, 70}},
    {mastery::State::Known, "Sudah hafal", {110, 205, 110}},
};

// A state without a row in `kLooks` gets the tint of the first row, as if the letter were new.
Color3B tintOf(mastery::State state) {
  for (const auto& look : kLooks)
    if (look.state == state) return look.tint;
  return kLooks[0].tint;
}

// The right-hand column starts here in the panel.
constexpr float kColumnX = 545;
constexpr std::size_t kPairsShown = 3;
// How far a pair's letters (size 30) stand above the middle of its words (size 20) for both
// to share a baseline.
constexpr float kGlyphOnTheLine = 0;

// The bars: one a day, 18 wide, 27 apart, up to 80 tall above their base line.
constexpr float kBarBase = 190;
constexpr float kBarWidth = 18;
constexpr float kBarStep = 27;
constexpr float kBarsLeft = 560;
constexpr float kBarTallest = 80;
constexpr Color4B kBarColour{40, 170, 190, 255};
constexpr Color4B kTodayColour{250, 150, 40, 255};
constexpr Color4B kNoBarColour{200, 200, 210, 255};

// With the default anchor, `position` is the left end of the words at half their height. {0.5,
// 0.5} centres them on it, and {1, 0.5} makes them end there.
LabelPtr text(const std::string& words, float size, Vec2 position, Color4B colour = kInk,
              Vec2 anchor = {0, 0.5f}) {
  auto label = Label::createWithTTF(words, kTextFont, size);
  label->setTextColor(colour);
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  return label;
}

}  // namespace

Laporan::Knowledge Laporan::readKnowledge() {
  Knowledge knowledge;
  History& history = director().history();
  const auto readings = catalogue::volumeReadings(catalogue_, lettersVolume_);
  if (lettersVolume_ == kFirstVolume) {
    for (const auto& letter : mastery::kLetters) {
      knowledge.texts.emplace_back(letter.arabic);
      knowledge.captions.emplace_back(letter.spoken);
    }
  } else {
    // A later volume's readings are read as the voices name them: "baa", "bi".
    knowledge.texts = catalogue::readingTexts(catalogue_, readings);
    knowledge.captions = readings.names;
  }
  // A history that cannot be read shows as nothing learnt yet; the log says why, once each.
  if (auto read = mastery::progressFromHistory(history, director().child(), readings)) {
    knowledge.progress = std::move(read).value();
  } else {
    knowledge.progress = mastery::ProgressCounter(readings).progress();
    log().printf("report: the answers cannot be read (%s)", read.reason().c_str());
  }
  std::vector<PracticeDay> days;
  if (auto practice = history.practice(director().child()))
    days = practice.value();
  else
    log().printf("report: the practice time cannot be read (%s)", practice.reason().c_str());
  const auto minutes = practice::minutesPerDay(days, practice::today());
  knowledge.minutes.assign(minutes.begin(), minutes.end());
  const auto registered = games();
  knowledge.bestStars.assign(registered.size(), 0);
  if (auto results = history.gameResults(director().child())) {
    for (const auto& result : results.value())
      for (std::size_t g = 0; g < registered.size(); ++g)
        if (registered[g].number == result.game)
          knowledge.bestStars[g] = std::max(knowledge.bestStars[g], result.stars);
  } else {
    log().printf("report: the games' results cannot be read (%s)", results.reason().c_str());
  }
  return knowledge;
}

void Laporan::buildLetters() {
  const bool wasShown = lettersPage_ && lettersPage_->isVisible();
  if (lettersPage_) lettersPage_->removeFromParent();
  lettersPageWidgets_.clear();
  lettersPage_ = Layer::create();
  addChild(lettersPage_);
  lettersPage_->setVisible(wasShown);

  auto panel = addPanel("menu/setting/white-huruf.png");
  lettersPage_->addChild(panel);
  const Knowledge knowledge = readKnowledge();
  addLetterCells(*panel, knowledge);
  addVolumeSwitch(*panel);
  addLegend(*panel);
  addConfusions(*panel, knowledge);
  addPracticeChart(*panel, knowledge.minutes);
  addBestStars(*panel, knowledge.bestStars);

  const Rect box = panel->boundingBox();
  const float middle = box.origin.x + box.size.width / 2;
  const float y = box.origin.y - kBelowPanel;
  lettersPageWidgets_.push_back(addButton(*lettersPage_, "menu/setting/b_angka.png",
                                          "laporan_angka", {middle - 170, y},
                                          &Laporan::showCounters)
                                    .get());
  lettersPageWidgets_.push_back(addButton(*lettersPage_, "menu/setting/b_hapus.png",
                                          "hapus_riwayat", {middle + 170, y}, &Laporan::askToClear)
                                    .get());
}

void Laporan::addLetterCells(Node& panel, const Knowledge& knowledge) {
  const std::string volume = _Helper::ToString(lettersVolume_);
  panel.addChild(text((lettersVolume_ == kFirstVolume ? "Huruf Iqro' " : "Bacaan Iqro' ") + volume,
                      30, {30, kTitleY}));
  const auto& progress = knowledge.progress;
  const CellGrid grid = gridFor(progress.names.size());
  const float shrink = grid.step / kCellStep;
  // The block's top edge stays where volume 1's is, whatever the cells' size.
  const float top = kTopCellY + (kCellStep - grid.step) / 2;
  const float right = kRightmostCellX + (kCellStep - grid.step) / 2;
  for (std::size_t i = 0; i < progress.names.size(); ++i) {
    const std::string name = progress.names[i];
    auto cell = Button::create(assets(), "menu/setting/huruf.png");
    cell->setName("huruf_" + name);
    // The cell's picture is drawn at its scale, its words at their own size inside it.
    cell->setScale(kCellScale * shrink);
    cell->setColor(tintOf(progress.letters[i].state));
    // Right to left, as the book is read.
    cell->setPosition(right - grid.step * static_cast<float>(i % grid.columns),
                      top - grid.step * static_cast<float>(i / grid.columns));
    const Size c = cell->contentSize();
    auto glyph = Label::createWithTTF(knowledge.texts.at(i), kArabicFont, kGlyphSize);
    glyph->setTextColor({0, 0, 0, 255});
    glyph->setPosition(c.width / 2, c.height * 0.66f);
    cell->addChild(glyph);
    auto caption = Label::createWithTTF(knowledge.captions.at(i), kTextFont,
                                        std::max(kCaptionSize, kLeastCaptionSize / shrink));
    caption->setTextColor(kSoftInk);
    caption->fitInto({c.width * 0.92f, c.height * 0.3f});
    caption->setPosition(c.width / 2, c.height * 0.22f);
    cell->addChild(caption);
    Button* touched = cell.get();
    const int v = lettersVolume_;
    cell->setClickListener([this, name, v, touched](Node&) {
      audio().stopAllEffects();
      playEffect(catalogue::voiceFile(name, v), 0.0f);
      touched->runAction(pulse());
    });
    panel.addChild(cell);
    lettersPageWidgets_.push_back(cell.get());
  }
}

void Laporan::addVolumeSwitch(Node& panel) {
  if (volumeCount_ < 2) return;
  const float left = kRightmostSwitchX - kSwitchStep * static_cast<float>(volumeCount_ - 1);
  panel.addChild(text("Jilid", 22, {left - 34, kTitleY}, kSoftInk, {1, 0.5f}));
  for (int v = 1; v <= volumeCount_; ++v) {
    auto tile = Button::create(assets(), "menu/setting/huruf.png");
    tile->setName("laporan_jilid_" + _Helper::ToString(v));
    tile->setScale(kSwitchScale);
    tile->setColor(v == lettersVolume_ ? kShownVolumeTint : kOtherVolumeTint);
    tile->setPosition(left + kSwitchStep * static_cast<float>(v - 1), kTitleY);
    const Size t = tile->contentSize();
    auto number = Label::createWithTTF(_Helper::ToString(v), kTextFont, 44);
    number->setTextColor(kInk);
    number->setPosition(t.width / 2, t.height / 2);
    tile->addChild(number);
    tile->setClickListener([this, v](Node&) { showVolume(v); });
    panel.addChild(tile);
    lettersPageWidgets_.push_back(tile.get());
  }
}

void Laporan::showVolume(int volume) {
  click();
  if (volume == lettersVolume_) return;
  lettersVolume_ = volume;
  buildLetters();
}

void Laporan::addLegend(Node& panel) {
  // The left edge of each entry, unevenly spaced because the words differ in length. The swatch is
  // centred 14 to the right of it and the words start at 36.
  const float xs[] = {25, 140, 350};
  for (std::size_t i = 0; i < std::size(kLooks); ++i) {
    auto swatch = Sprite::create(assets(), "menu/setting/huruf.png");
    swatch->setScale(0.34f);
    swatch->setColor(kLooks[i].tint);
    swatch->setPosition(xs[i] + 14, 118);
    panel.addChild(swatch);
    panel.addChild(text(kLooks[i].words, 21, {xs[i] + 36, 118}));
  }
}

void Laporan::addConfusions(Node& panel, const Knowledge& knowledge) {
  panel.addChild(text("Sering tertukar:", 26, {kColumnX, 478}));
  // The arrow points both ways: so does the count.
  const auto pairs = mastery::confusedEitherWay(knowledge.progress);
  if (pairs.empty()) {
    panel.addChild(text(lettersVolume_ == kFirstVolume ? "Belum ada huruf yang tertukar."
                                                       : "Belum ada bacaan yang tertukar.",
                        20, {kColumnX + 10, 432}, kSoftInk));
    return;
  }
  const std::size_t shown = std::min(kPairsShown, pairs.size());
  for (std::size_t i = 0; i < shown; ++i) {
    const auto& pair = pairs[i];
    const float y = 436 - 46 * static_cast<float>(i);
    const float xs[] = {kColumnX + 30, kColumnX + 110};
    const std::string glyphs[] = {knowledge.texts.at(pair.asked), knowledge.texts.at(pair.chosen)};
    for (std::size_t g = 0; g < 2; ++g) {
      auto glyph = Label::createWithTTF(glyphs[g], kArabicFont, 30);
      glyph->setTextColor({0, 0, 0, 255});
      // On the line of the words beside it: a letter that sits on the line, as د and ذ do,
      // stands on the words' baseline.
      glyph->setPosition(xs[g], y + kGlyphOnTheLine);
      panel.addChild(glyph);
    }
    panel.addChild(text("\u2194", 30, {kColumnX + 70, y}, kInk, {0.5f, 0.5f}));
    panel.addChild(text(knowledge.captions.at(pair.asked) + " / " +
                            knowledge.captions.at(pair.chosen) + ", " +
                            _Helper::ToString(pair.times) + " kali",
                        20, {kColumnX + 150, y}, kSoftInk));
  }
}

// Heights are relative to the busiest day: if that is 20 minutes, it stands 80 tall and a day of 5
// minutes 20. `minutes` must hold at least one day, since its maximum and its last entry are used.
void Laporan::addPracticeChart(Node& panel, const std::vector<double>& minutes) {
  panel.addChild(text("Menit latihan, 14 hari terakhir", 22, {kColumnX, 305}));
  // The floor of one minute avoids dividing by zero when there was no practice, and keeps a few
  // seconds from filling the whole height.
  const double most = std::max(1.0, *std::max_element(minutes.begin(), minutes.end()));
  for (std::size_t day = 0; day < minutes.size(); ++day) {
    const float left = kBarsLeft + kBarStep * static_cast<float>(day);
    const bool today = day + 1 == minutes.size();
    const float height = static_cast<float>(minutes[day] / most) * kBarTallest;
    // A day too short to see gets a flat grey mark without a number, so its place in the row still
    // shows. One minute beside a day of 60 is 1.3 tall and ends here.
    if (height < 2) {
      panel.addChild(
          SolidRect::create({left, kBarBase}, {left + kBarWidth, kBarBase + 2}, kNoBarColour));
      continue;
    }
    panel.addChild(SolidRect::create({left, kBarBase}, {left + kBarWidth, kBarBase + height},
                                     today ? kTodayColour : kBarColour));
    panel.addChild(text(_Helper::ToString(static_cast<int>(std::lround(minutes[day]))), 15,
                        {left + kBarWidth / 2, kBarBase + height + 10}, kInk, {0.5f, 0.5f}));
  }
  // The right end of the last bar, where "hari ini" ends. The captions are fixed words, so they
  // hold only for 14 days.
  const float right = kBarsLeft + kBarStep * static_cast<float>(minutes.size() - 1) + kBarWidth;
  panel.addChild(text("13 hari lalu", 15, {kBarsLeft, kBarBase - 13}, kSoftInk));
  panel.addChild(text("hari ini", 15, {right, kBarBase - 13}, kSoftInk, {1, 0.5f}));
}

// `bestStars` must follow the registry's order, as `readKnowledge` fills it. With eight games the
// step is 400 / 8 = 50, and pictures, stars and their spacing are all halved.
void Laporan::addBestStars(Node& panel, const std::vector<int>& bestStars) {
  panel.addChild(text("Bintang terbaik", 22, {kColumnX, 150}));
  const auto registered = games();
  // Four games a hundred apart fill the column; more stand closer and smaller.
  const float step = std::min(100.0f, 400.0f / static_cast<float>(registered.size()));
  for (std::size_t game = 0; game < bestStars.size(); ++game) {
    const float x = kColumnX + 50 + step * static_cast<float>(game);
    auto picture = Sprite::create(assets(), registered[game].box.picture);
    picture->setScale(0.24f * step / 100);
    picture->setPosition(x, 98);
    panel.addChild(picture);
    // Three stars are drawn for each game, the earned ones first: a best of 2 gives two of `star2`
    // and one of `star1`. The middle one stands under the picture.
    for (int star = 0; star < 3; ++star) {
      auto shown =
          Sprite::create(assets(), star < bestStars[game] ? "win/star2.png" : "win/star1.png");
      shown->setScale(0.18f * step / 100);
      shown->setPosition(x + 0.28f * step * static_cast<float>(star - 1), 52);
      panel.addChild(shown);
    }
  }
}

// --- Forgetting the history -------------------------------------------------------------------

void Laporan::buildConfirmation() {
  // One level above the back button, so the veil and the board cover it as well as both pages.
  confirmation_ = LayerColor::create({0, 0, 0, 120}, visibleSize);
  addChild(confirmation_, kOverPages + 1);
  auto board = Sprite::create(assets(), "menu/setting/konfirmasi.png");
  board->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  confirmation_->addChild(board);
  const Size b = board->contentSize();
  board->addChild(text("Hapus semua riwayat belajar?", 30, {b.width / 2, 222}, kInk, {0.5f, 0.5f}));
  board->addChild(text("Angka dan pengaturan tetap tersimpan.", 21, {b.width / 2, 178}, kSoftInk,
                       {0.5f, 0.5f}));
  // Two buttons side by side inside the board's rim.
  for (const auto& [picture, name, side, handler] :
       {std::tuple{"menu/setting/b_ya.png", "hapus_ya", -1.0f, &Laporan::clearHistory},
        std::tuple{"menu/setting/b_batal.png", "hapus_batal", 1.0f, &Laporan::keepHistory}})
    addButton(*board, picture, name, {b.width / 2 + side * 145, 88}, handler)->setScale(0.85f);
}

// The back button is handled apart because it belongs to neither page and is not in the list. The
// question's own buttons are not in it either, so they stay usable while the rest is disabled.
void Laporan::setLettersPageTouchable(bool touchable) {
  for (Widget* widget : lettersPageWidgets_) widget->setEnabled(touchable);
  btnBack->setEnabled(touchable);
}

void Laporan::askToClear() {
  click();
  confirmation_->setVisible(true);
  setLettersPageTouchable(false);
}

void Laporan::keepHistory() {
  click();
  confirmation_->setVisible(false);
  setLettersPageTouchable(true);
}

void Laporan::clearHistory() {
  click();
  if (auto cleared = director().history().clear(director().child()); !cleared)
    log().printf("report: the history cannot be cleared (%s)", cleared.reason().c_str());
  confirmation_->setVisible(false);
  btnBack->setEnabled(true);
  // The page is drawn again from what the history holds now.
  buildLetters();
}
