/*
 * Builds the report screen and its counters page, and turns between that page and the letters
 * page. build() first settles how many volumes there are, then makes both pages and the boards
 * over them, and at the end hides what should not show at first. Turning a page only switches
 * visibility. The counters are read from the store by key while their boxes are built, with the
 * volume keys made in one place, so the rows and counterKeys() name the same counters.
 */
#include "learning/laporan.h"

#include <algorithm>
#include <tuple>

#include "engine/label.h"
#include "learning/catalogue.h"
#include "learning/volume_readings.h"
#include "play/game_registry.h"
#include "shell/helper.h"
#include "shell/navigation.h"
#include "shell/read_plist.h"
#include "shell/stored_keys.h"

using namespace engine;

namespace {

constexpr const char* kCountFont = "fonts/Doctor Soos Bold 2.1.ttf";
constexpr float kCountFontSize = 40;
constexpr const char* kUnitFont = "fonts/po.ttf";
constexpr Color4B kUnitInk{90, 90, 120, 255};
constexpr const char* kPageButtonPicture = "menu/setting/b_huruf.png";
// How much of the box-title plate's width a count may take, so that a long one keeps clear
// of the plate's rounded ends.
constexpr float kCountWidthShare = 0.8f;
// The volume boxes: 124 wide, as far apart as seven of them in the row.
constexpr float kVolumeBoxWidth = 124;
// Seven boxes take 7 * 124 + 6 * 8 = 916.
constexpr float kVolumeBoxGap = 8;
// The game boxes are drawn smaller than their picture (230 wide) so that the four stand in
// one row inside the panel, 16 apart, the row at most 900 wide.
constexpr float kGameBoxScale = 0.8f;
constexpr float kGameBoxWidth = 230;
constexpr float kGameBoxGap = 16;
constexpr float kGameRowWidth = 900;

std::string studyCounterKey(int volume) {
  return keys::kStudyCounterPrefix + _Helper::ToString(volume);
}

}  // namespace

// Volumes count from 1 here, as in their keys and pictures. The order must stay that of
// addVolumeRow() followed by addGameRow().
std::vector<std::string> Laporan::counterKeys(int volumeCount) {
  std::vector<std::string> counters;
  for (int n = 1; n <= volumeCount; ++n) counters.push_back(studyCounterKey(n));
  for (const GameRow& game : games()) counters.push_back(game.playCounterKey());
  return counters;
}

void Laporan::build() {
  transfer_ = director().services().transfer;
  handleBack({}, [this] { backClicked(); });
  if (auto root = readPlistForScreen(assets(), log(), catalogue::kFileName,
                                     "report: volume 1 alone is shown")) {
    catalogue_ = std::move(*root);
    // A catalogue that reads well but holds no volume still shows one box. When reading fails,
    // volumeCount_ keeps its initial 1.
    volumeCount_ = std::max(1, catalogue::volumeCount(catalogue_));
  }
  // Needs the final volumeCount_, so it comes after the catalogue has been read.
  lettersVolume_ = catalogue::lastStudiedVolume(store(), volumeCount_);
  addBackgroundCut();
  buildCounters();
  addStorageNote();
  buildLetters();
  buildConfirmation();
  buildTransferBoards();
  addBackButton();
  // Both nodes are dereferenced here, so the steps that build them must have run.
  lettersPage_->setVisible(false);
  confirmation_->setVisible(false);
  // Comes last so that a waiting notice is shown only after buildTransferBoards() has run.
  if (transfer_)
    if (const auto notice = transfer_->takeNotice(); !notice.empty()) showNotice(notice);
}

void Laporan::addBackButton() {
  btnBack = Button::create(assets(), "stage/b_back.png", "stage/b_back2.png", "stage/b_back2.png");
  btnBack->setScale(0);
  const Size size = btnBack->contentSize();
  // Placed by its full size, 5 from the left and top edges, although it starts at scale 0 and
  // grows to full size in 0.4 seconds.
  btnBack->setPosition(size.width / 2 + 5, visibleSize.height - size.height / 2 - 5);
  btnBack->setClickListener([this](Node&) { backClicked(); });
  btnBack->runAction(scaleTo(0.4, 1.0f));
  addChild(btnBack, kOverPages);
}

SpritePtr Laporan::addPanel(const std::string& picture) {
  auto panel = Sprite::create(assets(), picture);
  // The panel and the page buttons under it stand as one block in the middle of the screen,
  // on a screen of any height; the panel's top edge never leaves the screen.
  const float height = panel->contentSize().height;
  const float buttons = assets().picture(kPageButtonPicture).size.height;
  // From the panel's top edge to the lower edge of the buttons, whose centres lie kBelowPanel
  // under the panel. A panel 600 high with buttons 80 high makes 600 + 55 + 40 = 695. On a screen
  // 1000 high the panel's centre comes to 547.5, leaving 152.5 free above and below; on one 640
  // high it would be 367.5 and is held at 340.
  const float block = height + kBelowPanel + buttons / 2;
  const float centred = visibleSize.height / 2 + block / 2 - height / 2;
  panel->setPosition(margin.x + 669, std::min(centred, visibleSize.height - height / 2));
  return panel;
}

ButtonPtr Laporan::addButton(Node& parent, const std::string& picture, const std::string& name,
                             Vec2 position, void (Laporan::*handler)()) {
  // "b_huruf.png" becomes "b_huruf2.png": the picture's name must end in a dot and three letters,
  // and its pressed twin must lie beside it.
  const std::string pressed = picture.substr(0, picture.size() - 4) + "2.png";
  auto button = Button::create(assets(), picture, pressed);
  button->setName(name);
  button->setPosition(position);
  button->setClickListener([this, handler](Node&) { (this->*handler)(); });
  parent.addChild(button);
  return button;
}

// --- The counters page ------------------------------------------------------------------------

void Laporan::buildCounters() {
  countersPage_ = Layer::create();
  addChild(countersPage_);
  auto panel = addPanel("menu/setting/white.png");
  countersPage_->addChild(panel);

  const float middle = panel->contentSize().width / 2;
  // Each heading says what its row's numbers count.
  for (const auto& [picture, unit, y] :
       {std::tuple{"stage/t_belajar.png", "(kali jilid dibuka)", 460.0f},
        std::tuple{"stage/t_bermain.png", "(kali bermain)", 220.0f}}) {
    auto heading = Sprite::create(assets(), picture);
    heading->setScale(0.5f);
    heading->setPosition(middle, y);
    panel->addChild(heading);
    auto words = Label::createWithTTF(unit, kUnitFont, 22);
    words->setTextColor(kUnitInk);
    words->setAnchorPoint({0, 0.5f});
    // The heading is drawn at half size, so a quarter of its picture's width reaches from its
    // centre to its right edge. A picture 400 wide ends 100 right of the middle, and the words
    // start 12 further, anchored at their left.
    words->setPosition(middle + heading->contentSize().width * 0.25f + 12, y);
    panel->addChild(words);
  }
  addVolumeRow(*panel);
  addGameRow(*panel);

  const Rect box = panel->boundingBox();
  // The list holds plain pointers; the buttons are kept alive as children of countersPage_.
  countersPageWidgets_.push_back(
      addButton(*countersPage_, kPageButtonPicture, "laporan_huruf",
                {box.origin.x + box.size.width / 2, box.origin.y - kBelowPanel},
                &Laporan::showLetters)
          .get());
  addTransferButtons(box);
}

void Laporan::addVolumeRow(Node& panel) {
  // One box for each volume there is, the row centred.
  const auto count = static_cast<float>(volumeCount_);
  // Three volumes give 3 * 124 + 2 * 8 = 388. volumeCount_ is at least 1, so the width is never
  // negative.
  const float width = count * kVolumeBoxWidth + (count - 1) * kVolumeBoxGap;
  auto row = addRow(panel, {width, 185}, {panel.contentSize().width / 2, 340}, kVolumeBoxGap);
  for (int n = 1; n <= volumeCount_; ++n) {
    auto box = Button::create(assets(), "menu/setting/kotak.png");
    // Each volume brings its own picture, so a catalogue with one more volume needs one more
    // "stage/belajar<n>.png".
    auto volume = Sprite::create(assets(), "stage/belajar" + _Helper::ToString(n) + ".png");
    volume->setScale(0.56f);
    volume->setPosition(62, 120);
    box->addChild(volume);
    addCount(*box, 32, studyCounterKey(n));
    row->pushBackCustomItem(box);
  }
  // Laid out once, after all the boxes are in the row.
  row->refreshLayout();
}

void Laporan::addGameRow(Node& panel) {
  // All the boxes in one row inside the panel's rim (from 25 to 185 above its lower edge),
  // centred: four at 0.8 of their picture's size, more a little smaller.
  const auto count = static_cast<float>(games().size());
  // The second value is the scale at which the boxes and gaps fill kGameRowWidth exactly. Four
  // games could take (900 - 48) / 4 / 230 = 0.93 and stay at 0.8; five get (900 - 64) / 5 / 230 =
  // 0.73.
  const float scale =
      std::min(kGameBoxScale, (kGameRowWidth - (count - 1) * kGameBoxGap) / count / kGameBoxWidth);
  const float width = count * kGameBoxWidth * scale + (count - 1) * kGameBoxGap;
  auto row = addRow(panel, {width, 160}, {panel.contentSize().width / 2, 105}, kGameBoxGap);
  for (const GameRow& game : games()) {
    auto box = Button::create(assets(), "menu/setting/kotak2.png");
    box->setScale(scale);
    const float middle = box->contentSize().width / 2;
    auto frame = Sprite::create(assets(), "stage/box-bermain.png");
    frame->setScale(0.56f);
    frame->setPosition(middle, 120);
    auto picture = Sprite::create(assets(), game.box.picture);
    const Size f = frame->contentSize();
    // In the frame's own unscaled coordinates: the picture is the frame's child and shrinks with
    // it to 0.56.
    picture->setPosition(f.width / 2, f.height / 2);
    frame->addChild(picture);
    box->addChild(frame);
    addCount(*box, 30, game.playCounterKey());
    row->pushBackCustomItem(box);
  }
  row->refreshLayout();
}

ListViewPtr Laporan::addRow(Node& panel, Size size, Vec2 position, float itemsMargin) {
  auto row = ListView::create();
  row->setViewSize(size);
  row->setAnchorPoint({0.5f, 0.5f});
  row->setPosition(position);
  row->setBounceEnabled(true);
  row->setEnabled(true);
  row->setScrollBarEnabled(false);
  row->setItemsMargin(itemsMargin);
  panel.addChild(row);
  return row;
}

void Laporan::addCount(Node& box, float y, const std::string& key) {
  auto plate = Sprite::create(assets(), "menu/setting/box-title.png");
  plate->setPosition(box.contentSize().width / 2, y);
  box.addChild(plate);

  const Size p = plate->contentSize();
  auto count =
      Label::createWithTTF(_Helper::ToString(store().getInt(key)), kCountFont, kCountFontSize);
  count->setAlignment(TextAlignment::Left);
  count->setTextColor({0, 0, 0, 255});
  // The text is made at its full size first and then fitted, so a plate 200 wide gives a count at
  // most 160 of it.
  count->fitInto({p.width * kCountWidthShare, p.height});
  count->setPosition(p.width / 2, p.height / 2);
  plate->addChild(count);
}

// --- Turning pages and leaving ----------------------------------------------------------------

void Laporan::showLetters() {
  // Both turns set both pages, so exactly one of them shows whichever was visible before.
  click();
  countersPage_->setVisible(false);
  lettersPage_->setVisible(true);
}

void Laporan::showCounters() {
  click();
  countersPage_->setVisible(true);
  lettersPage_->setVisible(false);
}

void Laporan::backClicked() {
  // The button and the Back key both end here; when beginLeaving() refuses, the scene stays as it
  // is.
  if (!beginLeaving()) return;
  director().replaceScene(settingsScene(director()));
}

engine::ScenePtr progressReportScene(engine::Director& director) {
  return Laporan::createScene(director);
}
