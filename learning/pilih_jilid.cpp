#include "learning/pilih_jilid.h"

#include <string>

#include "engine/label.h"
#include "engine/sprite.h"
#include "learning/open_catalogue.h"
#include "learning/volume_look.h"
#include "learning/volume_readings.h"
#include "learning/volume_star.h"
#include "shell/admob_helper.h"
#include "shell/helper.h"
#include "shell/navigation.h"

using namespace engine;

namespace {

constexpr const char* kTitleFont = "fonts/PoetsenOne-Regular.otf";
constexpr const char* kStar = "win/star2.png";
// The store counts seven volumes and the artwork has seven books.
constexpr int kMostVolumes = 7;
// A book is drawn half as large again as its picture: a target a small hand cannot miss.
constexpr float kBookScale = 1.5f;
constexpr float kBookGap = 70;
// Each book comes in and reads its title; the next waits until the title has been heard.
constexpr double kFirstBookAt = 0.4;
constexpr double kBookStep = 1.6;
// Long enough for the 0.2 s pulse to be seen whole before the screen changes.
constexpr double kPulseWait = 0.35;

std::string titleVoice(int volume) {
  return "sound/iqrojuz" + _Helper::ToString(volume) + ".mp3";
}

}  // namespace

void PilihJilid::build() {
  AdmobHelper::setScreenName(director(), "[STAGE] Pilih Jilid");
  handleBack({}, [this] { backCallBack(); });

  auto background = Sprite::create(assets(), "menu/bg.png");
  background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  addChild(background);
  addTitleBoard();
  addBooks(readVolumes());

  backItem = MenuItem::create(assets(), "stage/b_back.png", "stage/b_back.png",
                              [this](Node&) { backCallBack(); });
  const Size item = backItem->contentSize();
  backItem->setPosition(visibleSize.width - item.width / 2 - 5,
                        visibleSize.height - item.height / 2 - 5);
  auto menu = Menu::create();
  menu->setPosition(0, 0);
  menu->addChild(backItem);
  addChild(menu);
}

Value PilihJilid::readVolumes() {
  // Whatever a volume's pages hold, its book is shown: its chapter selection says what it
  // cannot show.
  const auto root = catalogue::readCatalogue(assets(), log(), "the volume choice shows no books");
  if (!root || root->type() != Value::Type::Array) return Value(ValueVector{});
  ValueVector volumes = root->asArray();
  if (volumes.size() > kMostVolumes) volumes.resize(kMostVolumes);
  return Value(std::move(volumes));
}

void PilihJilid::addTitleBoard() {
  auto board = Sprite::create(assets(), volumeBoardPicture(1));
  const Size b = board->contentSize();
  board->setAnchorPoint({0.5f, 1.0f});
  board->setPosition(visibleSize.width / 2, visibleSize.height + b.height + 30);
  board->runAction(moveTo(0.5, {visibleSize.width / 2, visibleSize.height}));
  auto title = Label::createWithTTF("Pilih Iqro'", kTitleFont, 50);
  title->fitInto({b.width - 60, b.height - 30});
  title->setPosition(b.width / 2, b.height / 2 + 10);
  board->addChild(title);
  addChild(board);
}

void PilihJilid::addBooks(const Value& volumes) {
  const int count = static_cast<int>(volumes.asArray().size());
  for (int v = 1; v <= count; ++v) {
    auto book =
        Button::create(assets(), volumeBookPicture(v), volumeBookPicture(v), volumeBookPicture(v));
    const Size b = book->contentSize();
    const float pitch = b.width * kBookScale + kBookGap;
    // Volume 1 at the right; the row stays centred however many books there are.
    const float offset = (static_cast<float>(count - 1) / 2 - static_cast<float>(v - 1)) * pitch;
    book->setPosition(visibleSize.width / 2 + offset, margin.y + 340);
    book->setName("jilid_" + _Helper::ToString(v));
    book->setTag(v - 1);
    book->setClickListener([this](Node& sender) { bookClick(sender); });
    if (v > 1) addStar(*book, volumes, v);
    const double at = kFirstBookAt + kBookStep * (v - 1);
    book->setScale(0);
    book->runAction(sequence({delay(at), easeBackOut(scaleTo(0.5, kBookScale))}));
    soundAfter(at, [this, v] { speak(titleVoice(v), 0.0f); });
    addChild(book);
  }
}

void PilihJilid::addStar(Node& book, const Value& volumes, int volume) {
  const double share =
      catalogue::knownShareOfVolume(director().history(), director().child(), volumes, volume - 1);
  if (!volume_star::showsStar(share)) return;
  auto star = Sprite::create(assets(), kStar);
  star->setName("bintang_" + _Helper::ToString(volume));
  // On the cover's top corner, away from the spine, small beside the number.
  const Size b = book.contentSize();
  star->setScale(0.32f);
  star->setPosition(b.width - 22, b.height - 18);
  book.addChild(star);
}

void PilihJilid::bookClick(Node& sender) {
  if (!beginLeaving()) return;
  audio().stopAllEffects();
  click();
  sender.runAction(sequence({scaleTo(0.1, kBookScale * 0.8f), scaleTo(0.1, kBookScale)}));
  after(kPulseWait, [this, volumeIndex = sender.tag()] {
    director().replaceScene(chapterSelectionScene(director(), volumeIndex), fade(0.5));
  });
}

void PilihJilid::backCallBack() {
  if (!beginLeaving()) return;
  audio().stopAllEffects();
  click();
  pressBackButton(*backItem);
  after(kPulseWait,
        [this] { director().replaceScene(mainMenuScene(director()), flipAngular(1.0)); });
}

engine::ScenePtr volumeChoiceScene(engine::Director& director) {
  return PilihJilid::createScene(director);
}
