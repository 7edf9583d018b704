/*
 * Shows one card for each child and makes the touched child the one who plays. The list of
 * children is read once, in build; its length sets the rows, the columns and one common scale, and
 * each card then carries its own copy of its child. Touching a card and going back both end in the
 * main menu, but only a touch changes the director's current child. The function for the end of
 * the splash decides whether this screen is needed at all.
 */
#include "menus/pilih_anak.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/actions.h"
#include "engine/sprite.h"
#include "menus/dressed_character.h"
#include "menus/name_line.h"
#include "shell/admob_helper.h"
#include "shell/navigation.h"

using namespace engine;

namespace {

constexpr Color4B kNameInk{40, 40, 70, 255};
// Up to four cards stand in one row; five to eight in two rows of up to four.
constexpr int kMostInARow = 4;
constexpr float kCardGap = 34;
constexpr float kTitleRoom = 150;
constexpr float kSideRoom = 40;
// The card's name plate (see the card's picture): 42 above its foot, 218 x 56.
constexpr float kNameY = 48;
// Smaller than the 218 x 56 plate, leaving 9 units free at each side and 5 above and below.
constexpr Size kNameRoom{200, 46};
// The character stands on the card's upper part, drawn smaller to fit it.
constexpr float kCharacterTop = 14;
constexpr float kCharacterFoot = 84;
constexpr double kPulseWait = 0.35;

}  // namespace

void PilihAnak::build() {
  AdmobHelper::setScreenName(director(), "Pilih Anak");
  handleBack({}, [this] { goBack(); });
  addBackgroundCut();

  auto title = Sprite::create(assets(), "menu/anak/judul-pilih.png");
  title->setPosition(visibleSize.width / 2, visibleSize.height - kTitleRoom / 2);
  addChild(title, 1);

  // When the list cannot be read, the reason is logged and the screen keeps its title and the way
  // back.
  if (auto children = director().children().all())
    addCards(children.value());
  else
    log().write("children: " + children.reason());
}

void PilihAnak::addCards(const std::vector<Child>& children) {
  const int count = static_cast<int>(children.size());
  if (count == 0) return;
  const int rows = count > kMostInARow ? 2 : 1;
  // Division rounded up, so the first row takes the odd card: 5 children give 2 rows of (5 + 1) /
  // 2 = 3 columns, 7 give 4.
  const int columns = (count + rows - 1) / rows;
  // Made only to measure a card; it is never added to the screen.
  auto probe = Sprite::create(assets(), "menu/anak/kartu1.png");
  const Size c = probe->contentSize();
  const float rowWidth = columns * c.width + static_cast<float>(columns - 1) * kCardGap;
  const float columnHeight = rows * c.height + static_cast<float>(rows - 1) * kCardGap;
  // The tighter of width and height decides, and the 1.0 keeps cards from growing beyond their
  // picture.
  const float scale = std::min({1.0f, (visibleSize.width - 2 * kSideRoom) / rowWidth,
                                (visibleSize.height - kTitleRoom - kSideRoom) / columnHeight});
  const float step = (c.width + kCardGap) * scale;
  const float middleY = (visibleSize.height - kTitleRoom) / 2;
  for (int i = 0; i < count; ++i) {
    const int row = i / columns;
    // The second row holds what is left, centred under the first.
    const int inRow = row == 0 ? std::min(count, columns) : count - columns;
    const int column = i % columns;
    // Offsets count from the middle of the row. With 5 cards the first row stands at -1, 0 and 1
    // steps, and the second, holding 2, at -0.5 and 0.5.
    const float x =
        visibleSize.width / 2 + (static_cast<float>(column) - (inRow - 1) / 2.0f) * step;
    const float y =
        middleY + (rows == 1 ? 0 : (row == 0 ? 0.5f : -0.5f) * (c.height + kCardGap) * scale);
    auto button = card(children[static_cast<std::size_t>(i)]);
    button->setScale(scale);
    button->setPosition(x, y);
    addChild(button, 1);
  }
}

ButtonPtr PilihAnak::card(const Child& child) {
  const std::string picture =
      "menu/anak/kartu" + std::to_string(child.character == 2 ? 2 : 1) + ".png";
  auto button = Button::create(assets(), picture);
  button->setName("anak_" + std::to_string(child.number));
  const Size c = button->contentSize();
  auto body = dressedCharacterOf(director(), child);
  const Size b = body->contentSize();
  const float room = c.height - kCharacterTop - kCharacterFoot;
  // The smaller ratio keeps the character inside both the height and the width, with 15 units free
  // at each side. A body without height keeps its scale, which avoids dividing by zero.
  if (b.height > 0) body->setScale(std::min(room / b.height, (c.width - 30) / b.width));
  body->setPosition(c.width / 2, kCharacterFoot + room / 2);
  button->addChild(body);
  auto name = nameLine(child.name, 30, kNameInk, kNameRoom);
  name->setPosition(c.width / 2, kNameY);
  button->addChild(name);
  // Captures the child by value, because the list it comes from is gone by the time a card is
  // touched.
  button->setClickListener([this, child](Node& sender) { choose(child, sender); });
  return button;
}

void PilihAnak::choose(const Child& child, Node& card) {
  if (!beginLeaving()) return;
  click();
  // Set before the main menu is built, since that screen looks up the current child to choose the
  // character and name.
  director().playAs(child.number);
  // The card is drawn at the scale that fits the screen: the press pulses about that.
  const float scale = card.scale();
  // A card drawn at 0.8 shrinks to 0.72 and returns to 0.8; the 0.2 s this takes fits within
  // kPulseWait.
  card.runAction(sequence({scaleTo(0.1, scale * 0.9f), scaleTo(0.1, scale)}));
  after(kPulseWait, [this] { director().replaceScene(mainMenuScene(director()), fade(0.5)); });
}

void PilihAnak::goBack() {
  if (!beginLeaving()) return;
  click();
  director().replaceScene(mainMenuScene(director()), fade(0.5));
}

engine::ScenePtr childChoiceScene(engine::Director& director) {
  return PilihAnak::createScene(director);
}

engine::ScenePtr afterSplashScene(engine::Director& director) {
  const auto children = director.children().all();
  // A failed read, no child or a single child goes straight to the main menu, as there is nothing
  // to choose.
  if (children && children.value().size() > 1) return childChoiceScene(director);
  return mainMenuScene(director);
}
