#include "learning/stage_learn.h"

#include <algorithm>
#include <cmath>

#include "engine/label.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "learning/catalogue.h"
#include "learning/open_catalogue.h"
#include "learning/volume_look.h"
#include "shell/admob_helper.h"
#include "shell/globals.h"
#include "shell/helper.h"
#include "shell/navigation.h"
#include "shell/stored_keys.h"

using namespace engine;

namespace {

constexpr const char* kPageBox = "belajar/box-sub.png";
constexpr const char* kTitleFont = "fonts/PoetsenOne-Regular.otf";
constexpr int kBoxesPerRow = 4;
constexpr float kRowHeight = 190;
// The lowest row's boxes stand this high in the grid at the design's height.
constexpr float kLowestRowY = 103;

}  // namespace

engine::ScenePtr StageLearn::createScene(engine::Director& director, int volumeIndex) {
  bab = volumeIndex;
  director.store().setInt(keys::kLastStudiedVolume, volumeIndex + 1);
  return sceneWith<StageLearn>(director);
}

void StageLearn::build() {
  AdmobHelper::setScreenName(director(), "[STAGE] Belajar");
  handleBack({}, [this] { backCallBack(); });
  speak("sound/iqrojuz" + _Helper::ToString(bab + 1) + ".mp3", 0.0f);
  soundAfter(1.5, [this] { speak("sound/judul_pilih_belajar.mp3", 0.0f); });
  loadData();

  auto background = Sprite::create(assets(), "menu/bg.png");
  background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  addChild(background);
  addTopPanel();
  backItem = MenuItem::create(assets(), "stage/b_back.png", "stage/b_back.png",
                              [this](Node&) { backCallBack(); });
  const Size item = backItem->contentSize();
  backItem->setPosition(visibleSize.width - item.width / 2 - 5,
                        visibleSize.height - item.height / 2 - 5);

  addPageGrid();

  auto menu = Menu::create();
  menu->setPosition(0, 0);
  menu->addChild(backItem);
  addChild(menu);
}

void StageLearn::addTopPanel() {
  auto panel = Sprite::create(assets(), volumeBoardPicture(bab + 1));
  const Size p = panel->contentSize();
  panel->setAnchorPoint({0.5f, 1.0f});
  panel->setPosition(visibleSize.width / 2, visibleSize.height + p.height + 30);
  panel->runAction(moveTo(0.5, {visibleSize.width / 2, visibleSize.height}));
  auto title = Label::createWithTTF("Iqro' " + _Helper::ToString(bab + 1), kTitleFont, 50);
  title->setPosition(p.width / 2, p.height / 2 + 10);
  panel->addChild(title);
  addChild(panel);
}

void StageLearn::addPageGrid() {
  const int pageCount = static_cast<int>(pagePictures.size());
  const int rows = (pageCount + kBoxesPerRow - 1) / kBoxesPerRow;
  // The rows stand further apart on a taller screen; the grid then grows by what the lowest
  // row would lack of the room it has under it at the design's height, so that scrolling to
  // the end shows the last page whole.
  const float rowStep = margin.y / 4 + kRowHeight;
  const float lowestRowY =
      margin.y + std::trunc(rows * kRowHeight - 87 - rowStep * static_cast<float>(rows - 1));
  const float lift = std::max(0.0f, kLowestRowY - lowestRowY);
  auto grid = ScrollView::create();
  grid->setAnchorPoint({0.5f, 0.5f});
  grid->setPosition(visibleSize.width / 2, margin.y + 390);
  grid->setViewSize({margin.x + 1073, margin.y + 518});
  grid->setInnerContainerSize({margin.x + 1073, margin.y + rows * kRowHeight + lift});
  grid->setBounceEnabled(true);
  addChild(grid);

  for (int i = 0; i < pageCount; ++i) {
    // Column 0 is the rightmost: pages run from right to left, top row first. The steps grow
    // with the margin so that a wider or taller screen spreads the boxes out.
    const int column = i % kBoxesPerRow, row = i / kBoxesPerRow;
    auto box = Button::create(assets(), kPageBox, kPageBox, kPageBox);
    box->setPosition(margin.x + std::trunc(931 - (margin.x / 4 + 261) * column),
                     lift + margin.y + std::trunc(rows * kRowHeight - 87 - rowStep * row));
    box->setOpacity(0);
    box->setTag(i);
    box->setClickListener([this](Node& sender) { clickButton(sender); });
    const Size b = box->contentSize();

    auto number = Label::createWithTTF(_Helper::ToString(i + 1), kTitleFont, 40);
    number->setPosition(b.width / 2, b.height - 22);
    number->setOpacity(0);
    box->addChild(number);

    auto picture = Sprite::create(assets(), catalogue::pagePictureFile(pagePictures[i]));
    picture->setOpacity(0);
    picture->setColor({0, 0, 0});
    picture->setPosition(b.width / 2, b.height / 2 - 20);
    box->addChild(picture);

    grid->addChild(box);
    // The boxes appear one after another, 0.2 s apart.
    for (Node* node : {static_cast<Node*>(box.get()), static_cast<Node*>(number.get()),
                       static_cast<Node*>(picture.get())}) {
      node->runAction(sequence({delay(0.2 * i), fadeIn(0.2)}));
    }
  }
}

void StageLearn::loadData() {
  const auto root = catalogue::openVolume(
      assets(), log(), "chapter selection shows no pages", static_cast<std::size_t>(bab),
      [](const catalogue::CatalogueProblem& p) { return p.stops & catalogue::kChapterSelection; });
  if (!root) return;
  pagePictures =
      catalogue::readChapterPages(*root, static_cast<std::size_t>(bab), log()).pagePictures;
}

void StageLearn::clickButton(engine::Node& sender) {
  if (!beginLeaving()) return;
  // The lesson silences this screen's voices as it opens; the click comes after, to be heard.
  auto lesson = lessonScene(director(), bab, sender.tag());
  click(1.0f);  // this click alone is panned to the right
  if (!lesson) {
    // The page refused to open (it logged why); the child may pick another one.
    stayAfterAll();
    return;
  }
  director().replaceScene(lesson, fade(0.5));
}

void StageLearn::backCallBack() {
  if (!beginLeaving()) return;
  audio().stopAllEffects();
  click();
  pressBackButton(*backItem);
  after(0.35, [this] {
    AdmobHelper::ShowAdInterstitial(director());
    director().replaceScene(volumeChoiceScene(director()), flipAngular(1.0));
  });
}

// Lets callers open this screen through a plain function, without knowing the StageLearn class.
engine::ScenePtr chapterSelectionScene(engine::Director& director, int volumeIndex) {
  return StageLearn::createScene(director, volumeIndex);
}
