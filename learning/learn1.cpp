#include "learning/learn1.h"

#include "learning/catalogue.h"
#include "learning/joined_row.h"
#include "learning/open_catalogue.h"
#include "learning/volume_look.h"
#include "shell/admob_helper.h"
#include "shell/globals.h"
#include "shell/helper.h"
#include "shell/navigation.h"
#include "shell/stored_keys.h"

using namespace engine;

namespace {

constexpr const char* kArabicFont = "fonts/tradbdo.ttf";
constexpr const char* kTitleFont = "fonts/PoetsenOne-Regular.otf";
constexpr const char* kPageNumberFont = "fonts/Doctor Soos Bold 2.1.ttf";
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
// An item button's rim (3 of margin and a border of 6), and the face a syllable keeps clear
// inside it.
constexpr float kItemButtonRim = 9;
constexpr float kRimClearance = 10;
// A joined word on the tile keeps this far from its sides, clear of the corner stars.
constexpr float kJoinedTileSide = 60;

// The pages of Iqro' 1 whose item buttons use the second picture set.
bool usesSecondStripStyle(int volumeIndex, int pageIndex) {
  return volumeIndex == 0 && (pageIndex == 7 || pageIndex == 8 || pageIndex == 10);
}

// Whether a broken rule stops the lesson of `pageIndex`.
bool stopsLesson(const catalogue::CatalogueProblem& problem, int pageIndex) {
  return (problem.stops & catalogue::kEveryLesson) ||
         ((problem.stops & catalogue::kLessonOfPage) &&
          problem.place.page == static_cast<std::size_t>(pageIndex));
}

// Pops a node in: from nothing to `scale`, overshooting a little, after `wait` seconds.
void popIn(Node& node, double wait, float scale) {
  node.setScale(0);
  node.runAction(sequence({delay(wait), easeBackOut(scaleTo(1.0, scale))}));
}

}  // namespace

engine::ScenePtr Learn1::createScene(engine::Director& director, int volumeIndex, int pageIndex) {
  const std::string refusal = "lesson of page " + _Helper::ToString(pageIndex + 1) + " refused";
  if (volumeIndex < 0) {
    director.log().printf("%s: there is no volume %i", refusal.c_str(), volumeIndex + 1);
    return nullptr;
  }
  const auto volumeAt = static_cast<std::size_t>(volumeIndex);
  auto root = catalogue::openVolume(
      director.assets(), director.log(), refusal, volumeAt,
      [pageIndex](const catalogue::CatalogueProblem& p) { return stopsLesson(p, pageIndex); });
  if (!root) return nullptr;
  if (pageIndex < 0 ||
      !catalogue::lessonCanOpen(*root, static_cast<std::size_t>(pageIndex), volumeAt)) {
    director.log().printf("%s: volume %i has no such page", refusal.c_str(), volumeIndex + 1);
    return nullptr;
  }
  bab = volumeIndex;
  sub_bab = pageIndex;
  return sceneWith<Learn1>(director, std::move(*root));
}

void Learn1::onExit() {
  practiceClock.file(director());
  if (automatic) AdmobHelper::keepScreenOn(director(), false);
  Screen::onExit();
}

void Learn1::build() {
  AdmobHelper::setScreenName(director(), "[BELAJAR] Bab " + _Helper::ToString(sub_bab + 1));
  if (audio().isBackgroundMusicPlaying()) audio().stopBackgroundMusic();
  // Whatever the screen before still says, the page's first syllable is heard alone.
  audio().stopAllEffects();
  loadData();
  countStudy();
  practiceClock.start(*this, director());

  const float W = visibleSize.width, H = visibleSize.height;
  addBackgroundCut();

  backButton =
      addButton("stage/b_back.png", "stage/b_back.png", "stage/b_back.png", &Learn1::backCallBack);
  const Size back = backButton->contentSize();
  backButton->setPosition(W + back.width, H - back.height);
  backButton->runAction(moveTo(1.0, {W - back.width / 2 - 10, H - 10 - back.height / 2}));

  autoButton = addButton("belajar/b_otomatis1.png", "belajar/b_otomatis1.png",
                         "belajar/b_otomatis1.png", &Learn1::autoCallBack);
  const Size automatic = autoButton->contentSize();
  autoButton->setPosition(-automatic.width, H - automatic.height / 2);
  autoButton->runAction(moveTo(1.0, {automatic.width / 2 + 20, H - automatic.height / 2 - 20}));

  addLetterTile();
  addArrowsAndPageButtons();
  addPagePanels();
  addBottomPanel();
  handleBack({.keys = {kKeyBack, kKeyBackspace}, .marksKeyHandled = true},
             [this] { backCallBack(); });

  stripStyle = usesSecondStripStyle(bab, content.pageIndex) ? 2 : 1;
  fillItemStrip();

  log().printf("url sound: %s", content.itemSounds.at(0).c_str());
  voiceParts = catalogue::voiceParts(content.itemSounds.at(0));
  log().printf("size sound: %i", static_cast<int>(voiceParts.size()));
  startPlayback();
  markItem(0);

  addChild(itemStrip);
  itemStrip->refreshLayout();
  itemStrip->scrollToPercentHorizontal(100, 0.1);  // item 0 sits at the right end
}

engine::ButtonPtr Learn1::addButton(const std::string& normal, const std::string& pressed,
                                    const std::string& disabled, void (Learn1::*handler)()) {
  auto button = Button::create(assets(), normal, pressed, disabled);
  button->setClickListener([this, handler](Node&) { (this->*handler)(); });
  addChild(button);
  return button;
}

void Learn1::addLetterTile() {
  const float W = visibleSize.width;
  letterTile = addButton("belajar/box-huruf1.png", "belajar/box-huruf1.png",
                         "belajar/box-huruf1.png", &Learn1::kotakClick);
  letterTile->setPosition(W / 2, margin.y + 460);
  popIn(*letterTile, 0, 1.0f);

  // Label 1 (the first syllable) at the right, as Arabic is read; 519 and 159 lie symmetric
  // about the middle of the tile.
  const Size tile = letterTile->contentSize();
  const std::array<Vec2, 3> places{
      {{519, tile.height / 2}, {tile.width / 2, tile.height / 2}, {159, tile.height / 2}}};
  const std::array<const std::vector<std::string>*, 3> texts{
      &content.syllables1, &content.syllables2, &content.syllables3};
  // Each syllable keeps inside its third, between the dashed dividers, with a gap to them.
  tileCell = {(places[0].x - places[1].x - 16) / kTileLabelScale,
              (tile.height - 40) / kTileLabelScale};
  for (std::size_t k = 0; k < tileLabels.size(); ++k) {
    tileLabels[k] = Label::createWithSystemFont(texts[k]->at(0), kArabicFont, 220);
    tileLabels[k]->setTextColor(kBlack);
    tileLabels[k]->setPosition(places[k]);
    popIn(*tileLabels[k], 1.0, kTileLabelScale);
    letterTile->addChild(tileLabels[k]);
    homePositions[k] = places[k];
  }
  tileRow = LabelRow::create({tileLabels.begin(), tileLabels.end()});
  letterTile->addChild(tileRow, LabelRow::kBeforePieces);
  arrangeTile();
}

void Learn1::arrangeTile() {
  const std::array<std::string, 3> texts{tileLabels[0]->string(), tileLabels[1]->string(),
                                         tileLabels[2]->string()};
  if (!joined_row::isJoined(texts)) {
    tileRow->keepApart();
    for (const auto& label : tileLabels) label->fitInto(tileCell);
    return;
  }
  // The pieces meet as the one word they are, each still its own label to hop at its turn;
  // the dividers drawn on the tile stay where they are.
  const Size tile = letterTile->contentSize();
  tileRow->joinAround({tile.width / 2, tile.height / 2},
                      {tile.width - 2 * kJoinedTileSide, tile.height - 40});
}

void Learn1::addArrowsAndPageButtons() {
  const float W = visibleSize.width;
  const Size tile = letterTile->contentSize();
  const float left = W / 2 - tile.width / 2 - 70, right = W / 2 + tile.width / 2 + 70;
  // The items run from right to left, as Arabic is read: the arrow that points left goes on to
  // the next item, the one that points right back to the one before.
  nextArrow = addButton("belajar/b_left.png", "", "", &Learn1::nextCallBack);
  nextArrow->setPosition(left, margin.y + 370);
  nextArrow->setVisible(true);
  popIn(*nextArrow, 0.6, 1.0f);
  prevArrow = addButton("belajar/b_right.png", "", "", &Learn1::prevCallBack);
  prevArrow->setPosition(right, margin.y + 370);
  popIn(*prevArrow, 0.6, 1.0f);
  prevPageButton = addButton("belajar/btnPrev.png", "", "", &Learn1::prevSubCallBack);
  prevPageButton->setPosition(left, margin.y + 521);
  popIn(*prevPageButton, 0.6, 1.0f);
  nextPageButton = addButton("belajar/btnNext.png", "", "", &Learn1::nextSubCallBack);
  nextPageButton->setPosition(right, margin.y + 521);
  popIn(*nextPageButton, 0.6, 1.0f);
}

void Learn1::addPagePanels() {
  const float W = visibleSize.width, H = visibleSize.height;
  auto topPanel = Sprite::create(assets(), volumeBoardPicture(volume()));
  const Size top = topPanel->contentSize();
  const float topX = W / 2 - top.width / 2 - 40;
  topPanel->setPosition(topX, H + top.height);
  topPanel->runAction(moveTo(1.0, {topX, H - top.height / 2}));
  auto title = Label::createWithTTF("Iqro' " + _Helper::ToString(volume()), kTitleFont, 50);
  title->setPosition(top.width / 2, top.height / 2 + 10);
  topPanel->addChild(title);
  addChild(topPanel);

  auto pagePanel = Sprite::create(assets(), "belajar/panelSub.png");
  const Size panel = pagePanel->contentSize();
  const float pageX = W / 2 + top.width / 2 + 40;
  pagePanel->setPosition(pageX, H + panel.height);
  pagePanel->runAction(moveTo(1.0, {pageX, H - panel.height / 2}));
  auto number = Label::createWithTTF(_Helper::ToString(content.pageIndex + 1), kPageNumberFont, 60);
  number->setTextColor(kWhite);
  number->fitInto({56, 48});  // two digits stay inside the disc, corners and all
  number->setPosition(47, panel.height / 2);
  pagePanel->addChild(number);
  pagePicture = Sprite::create(
      assets(), catalogue::pagePictureFile(content.pagePictures.at(content.pageIndex)));
  pagePicture->setColor({255, 255, 255});
  pagePicture->setPosition(183, panel.height / 2);
  pagePicture->setScale(0.9f);
  pagePanel->addChild(pagePicture);
  addChild(pagePanel);
}

void Learn1::addBottomPanel() {
  const float W = visibleSize.width;
  bottomPanel = Sprite::create(assets(), "belajar/panel-bawah.png");
  const Size picture = bottomPanel->contentSize();
  bottomPanel->setTextureRect({{(picture.width - W) / 2, 0}, {W, picture.height}});
  bottomPanel->setPosition(W / 2, margin.y + 190);
  addChild(bottomPanel);

  itemStrip = ListView::create();
  itemStrip->setViewSize({W - 50, 100});
  itemStrip->setBounceEnabled(true);
  itemStrip->setEnabled(true);
  itemStrip->setScrollBarEnabled(false);
  itemStrip->setItemsMargin(10);
  itemStrip->setPackedToRight(true);  // item 0, read first, is the rightmost
  itemStrip->setAnchorPoint({0.5f, 0.5f});
  itemStrip->setPosition(W / 2, margin.y + 190);
}

void Learn1::fillItemStrip() {
  const std::string picture = "belajar/subImage" + _Helper::ToString(stripStyle) + ".png";
  // From the last item down to item 0, so that item 0 ends at the right end of the row.
  for (int i = content.itemCount - 1; i >= 0; --i) {
    auto button = Button::create(assets(), picture, picture);
    button->setTag(i);
    button->setClickListener([this](Node& sender) { btnOpsiCallBack(sender); });
    addItemLabels(*button, i);
    itemStrip->pushBackCustomItem(button);
  }
}

void Learn1::addItemLabels(Button& button, int i) {
  const Size b = button.contentSize();
  const std::array<std::string, 3> texts{content.syllables1[i], content.syllables2[i],
                                         content.syllables3[i]};
  // Each syllable keeps to its own part of the face, a gap from its neighbours, and the outer
  // two (40 from the edges) as far inside the rim as a wide letter (ص, س) needs, so that a
  // child sees three syllables and not one word.
  const float outer = 2 * (40 - kItemButtonRim - kRimClearance);
  const float middle = b.width / 2 - 40 - 10;
  const float height = b.height - 22;
  struct Place {
    const std::string* text;
    Vec2 at;
    Size cell;
  };
  const std::array<Place, 3> labels{{
      {&texts[0], {b.width - 40, b.height / 2}, {outer, height}},
      {&texts[1], {b.width / 2, b.height / 2}, {middle, height}},
      {&texts[2], {40, b.height / 2}, {outer, height}},
  }};
  std::vector<LabelPtr> pieces;
  for (const Place& place : labels) {
    auto label = Label::createWithSystemFont(*place.text, kArabicFont, 60);
    label->setTextColor(kBlack);
    label->fitInto(place.cell);
    label->setPosition(place.at);
    button.addChild(label);
    pieces.push_back(label);
  }
  if (!joined_row::isJoined(texts)) return;
  // A joined row reads as the word it is, its pieces meeting as on the tile and in the games:
  // the font's stacked ligatures (jim over ha) would hide the letters a child is learning.
  auto row = LabelRow::create(std::move(pieces));
  button.addChild(row, LabelRow::kBeforePieces);
  row->joinAround({b.width / 2, b.height / 2},
                  {b.width - 2 * (kItemButtonRim + kRimClearance), height});
}

engine::ButtonPtr Learn1::itemButton(int item) {
  if (item < 0 || item >= content.itemCount) return nullptr;
  const auto& buttons = itemStrip->items();
  return std::static_pointer_cast<Button>(
      buttons.at(static_cast<std::size_t>(content.itemCount - 1 - item)));
}

int Learn1::volume() {
  return bab + 1;
}

void Learn1::countStudy() {
  const std::string key = keys::kStudyCounterPrefix + _Helper::ToString(volume());
  store().increment(key);
}

void Learn1::loadData() {
  content = catalogue::readLesson(catalogueRoot, static_cast<std::size_t>(bab),
                                  static_cast<std::size_t>(sub_bab), log());
}

void Learn1::backCallBack() {
  if (!beginLeaving()) return;
  pressBackButton(*backButton);
  audio().stopAllEffects();
  // No syllable or whole item may start speaking over chapter selection's voices.
  putLabelsBack();
  stopAllActions();
  click();
  after(0.35, [this] {
    director().replaceScene(chapterSelectionScene(director(), bab), fade(0.5));
    if (store().getBool(keys::kMusicOn)) audio().playBackgroundMusic("sound/theme.mp3", true);
  });
}

void Learn1::prevSubCallBack() {
  const int page = content.pageIndex;
  changePage(page == 0 ? content.pageCount - 1 : page - 1, false);
}

void Learn1::nextSubCallBack() {
  const int page = content.pageIndex;
  changePage(page + 1 == content.pageCount ? 0 : page + 1, true);
}

void Learn1::changePage(int newPageIndex, bool forward) {
  if (!beginLeaving()) return;
  audio().stopAllEffects();
  for (auto& label : tileLabels) label->stopAllActions();
  stopAllActions();
  auto lesson = lessonScene(director(), bab, newPageIndex);  // sets `sub_bab` when it opens
  click();  // after the new page has stopped the effects, so that it is heard
  if (!lesson) {
    // That page refused to open and logged why: this one stays, its syllables at rest.
    putLabelsBack();
    stayAfterAll();
    return;
  }
  if (forward) itemStrip->setVisible(false);
  director().replaceScene(lesson, forward ? pageTurn(2.0) : slideInLeft(1.5));
}

engine::ScenePtr lessonScene(engine::Director& director, int volumeIndex, int pageIndex) {
  return Learn1::createScene(director, volumeIndex, pageIndex);
}
