/*
 * Runs the page as a list with at most one board over it. showList builds the rows from the stored
 * children, and is called again after a save, a rename or a removal. The boards are opened through
 * openBoard and taken away by closeBoard, which also switch the page's buttons off and on. The
 * members double as state: shade_ is set while a board is open, and typing_ is true while it has a
 * name field. Typed text goes from onTextTyped and onKeyReleased into typed_, which showTyped
 * draws and checks; saving checks it once more.
 */
#include "menus/kelola_anak.h"

#include <algorithm>

#include "engine/actions.h"
#include "engine/sprite.h"
#include "menus/child_name.h"
#include "menus/dressed_character.h"
#include "menus/name_line.h"
#include "shell/admob_helper.h"
#include "shell/navigation.h"

using namespace engine;

namespace {

// How far in from each side of a board its close button reaches.
constexpr float kCloseButtonRoom = 95;
constexpr const char* kFont = "fonts/po.ttf";
constexpr Color4B kInk{40, 40, 70, 255};
constexpr Color4B kSoftInk{120, 120, 150, 255};
constexpr Color4B kRefusalInk{200, 40, 50, 255};
constexpr float kTitleRoom = 150;
// The rows, in the panel: 58 apart from 40 under its top, so that eight fill it; the columns of
// the character, the name and the two buttons.
constexpr float kRowStep = 60;
constexpr float kFirstRowBelowTop = 62;
constexpr float kCharacterX = 78, kNameX = 330, kRenameX = 670, kRemoveX = 865;
constexpr Size kNameRoom{400, 46};
constexpr float kRowCharacterHeight = 52;
// The board's pieces, from its foot (see its picture: 780 x 470).
constexpr float kHeadingY = 415, kFieldY = 330, kRefusalY = 262, kChoiceY = 130;
// Multiplied by each choice's side, -1 or 1: on a board 780 wide the two stand at 390 - 140 = 250
// and 390 + 140 = 530.
constexpr float kChoiceFromMiddle = 140;
constexpr float kChoiceScale = 0.85f;
constexpr Size kTypedRoom{580, 60};
// Far more than any name the rules keep: a longer paste is held only this far, and refused.
constexpr std::size_t kMostTypedBytes = 400;
// The second question pops up: a tap that comes too fast after the first answer cannot reach
// it before it is seen.
constexpr double kSecondQuestionGrow = 0.3;
constexpr double kPulseWait = 0.35;

LabelPtr words(const std::string& text, float size, Color4B ink) {
  auto label = Label::createWithTTF(text, kFont, size);
  label->setTextColor(ink);
  return label;
}

}  // namespace

void KelolaAnak::build() {
  AdmobHelper::setScreenName(director(), "Kelola Anak");
  handleBack({}, [this] { goBack(); });
  addBackgroundCut();

  btnBack_ = Button::create(assets(), "stage/b_back.png", "stage/b_back2.png");
  const Size b = btnBack_->contentSize();
  btnBack_->setPosition(b.width / 2 + 5, visibleSize.height - b.height / 2 - 5);
  btnBack_->setClickListener([this](Node&) { goBack(); });
  Node::addChild(btnBack_, 1);

  auto title = Sprite::create(assets(), "menu/anak/judul-kelola.png");
  title->setPosition(visibleSize.width / 2, visibleSize.height - kTitleRoom / 2);
  Node::addChild(title, 1);

  showList();
}

// --- The list ----------------------------------------------------------------------------------

void KelolaAnak::showList() {
  // On the first call there is nothing to take away; later calls replace the whole list and the
  // add button, whose look depends on the count.
  if (list_) list_->removeFromParent();
  if (btnAdd_) btnAdd_->removeFromParent();
  // Otherwise setPageTouchable would go on switching the buttons of rows that are no longer shown.
  rowButtons_.clear();
  std::vector<Child> children;
  // A failed read is logged and leaves the panel without rows; the page itself still opens.
  if (auto all = director().children().all())
    children = std::move(all).value();
  else
    log().write("children: " + all.reason());

  auto panel = Sprite::create(assets(), "menu/anak/panel.png");
  panel->setPosition(visibleSize.width / 2, (visibleSize.height - kTitleRoom) / 2 + 10);
  // Rows are placed by their middle, downwards from here: the third lies 62 + 2 * 60 = 182 below
  // the panel's top.
  const float top = panel->contentSize().height - kFirstRowBelowTop;
  for (std::size_t i = 0; i < children.size(); ++i)
    addRow(*panel, children[i], top - static_cast<float>(i) * kRowStep, children.size() > 1,
           static_cast<int>(i));
  list_ = panel;
  Node::addChild(panel, 1);
  addAddButton(static_cast<int>(children.size()));
}

void KelolaAnak::addRow(Node& list, const Child& child, float y, bool removable, int index) {
  const std::string n = std::to_string(child.number);
  // Every other row gets a strip behind it, beginning with the first. It is added before the row's
  // other pieces so that they lie over it.
  if (index % 2 == 0) {
    auto strip = Sprite::create(assets(), "menu/anak/baris.png");
    strip->setPosition(list.contentSize().width / 2, y);
    list.addChild(strip);
  }
  auto body = dressedCharacterOf(director(), child);
  // The figure is scaled to the row by its height: one 520 high gets 52 / 520 = 0.1. A picture
  // without height keeps its scale, as the division would have no meaning.
  if (body->contentSize().height > 0)
    body->setScale(kRowCharacterHeight / body->contentSize().height);
  body->setPosition(kCharacterX, y);
  list.addChild(body);
  auto name = nameLine(child.name, 30, kInk, kNameRoom);
  name->setPosition(kNameX, y);
  list.addChild(name);

  auto rename = Button::create(assets(), "menu/anak/b_ubah.png", "menu/anak/b_ubah2.png");
  // The name carries the child's number, not the row's index, so it stays with the child when a
  // removal moves the rows up.
  rename->setName("ubah_nama_" + n);
  rename->setPosition(kRenameX, y);
  // The child is captured by value, because the list that showList read is gone by the time of a
  // tap.
  rename->setClickListener([this, child](Node&) { askForNewName(child); });
  list.addChild(rename);
  rowButtons_.push_back(rename);
  // The last child is never removed: their row has no button for it.
  if (!removable) return;
  auto remove = Button::create(assets(), "menu/anak/b_hapus.png", "menu/anak/b_hapus2.png");
  remove->setName("hapus_anak_" + n);
  remove->setPosition(kRemoveX, y);
  remove->setClickListener([this, child](Node&) { askToRemove(child); });
  list.addChild(remove);
  rowButtons_.push_back(remove);
}

void KelolaAnak::addAddButton(int count) {
  const bool full = count >= kMostChildren;
  // A full page uses one picture for all three states, so the button looks the same while it is
  // disabled. setPageTouchable also recognises a full page by this picture.
  btnAdd_ = full ? Button::create(assets(), "menu/anak/b_penuh.png", "menu/anak/b_penuh.png",
                                  "menu/anak/b_penuh.png")
                 : Button::create(assets(), "menu/anak/b_tambah.png", "menu/anak/b_tambah2.png");
  btnAdd_->setName("tambah_anak");
  btnAdd_->setScale(0.85f);
  // The factor must be the scale set above, so that the button's right edge stays 12 units inside
  // the screen.
  const Size s = btnAdd_->contentSize() * 0.85f;
  btnAdd_->setPosition(visibleSize.width - s.width / 2 - 12, visibleSize.height - kTitleRoom / 2);
  btnAdd_->setClickListener([this](Node&) { askForNewChild(); });
  // Full, it says so and takes no touch.
  btnAdd_->setEnabled(!full);
  Node::addChild(btnAdd_, 1);
}

void KelolaAnak::setPageTouchable(bool touchable) {
  for (const auto& button : rowButtons_) button->setEnabled(touchable);
  // build makes this button before a board can open, so it needs no check for null.
  btnBack_->setEnabled(touchable);
  if (btnAdd_)
    btnAdd_->setEnabled(touchable && btnAdd_->currentPicture() != "menu/anak/b_penuh.png");
}

// --- The boards --------------------------------------------------------------------------------

Node& KelolaAnak::openBoard(const std::string& heading) {
  // A board may still be open here: the second question about a removal is asked from the first
  // one's button and takes its place.
  closeBoard();
  auto shade = LayerColor::create({0, 0, 0, 120}, visibleSize);
  auto board = Sprite::create(assets(), "menu/anak/papan.png");
  board->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  shade->addChild(board);
  // A heading may hold a child's name, in Arabic letters too: it is set as a name is. Clear of
  // the close button at the board's corner, on both sides so that it stays centred.
  auto line = nameLine(heading, 32, kInk, {board->contentSize().width - 2 * kCloseButtonRoom, 50});
  // On a board 780 wide the heading has 780 - 2 * 95 = 590 to fit into.
  line->setPosition(board->contentSize().width / 2, kHeadingY);
  board->addChild(line);
  addBoardButton(*board, "menu/b_exit.png", "menu/b_exit.png", "batal_anak",
                 {board->contentSize().width - 20, board->contentSize().height - 20}, [this] {
                   click();
                   closeBoard();
                 });
  Node::addChild(shade, 5);
  shade_ = shade;
  board_ = board;
  // Comes after closeBoard above, which switches the page's buttons on again when it takes a board
  // away.
  setPageTouchable(false);
  // The caller puts its own pieces on the returned board, in the board's coordinates.
  return *board;
}

void KelolaAnak::closeBoard() {
  // Without an open board nothing changes, so openBoard can call this every time.
  if (!shade_) return;
  shade_->removeFromParent();
  // The field and the typed line go with the board they stand on. Clearing shade_ is what lets the
  // next board open, and clearing typedLine_ keeps showTyped from removing a line of the old
  // board.
  shade_ = board_ = field_ = typedLine_ = nullptr;
  refusal_ = nullptr;
  // Only a board with a field has asked for the keyboard; the questions about a removal have not.
  if (typing_) director().stopTextInput();
  typing_ = false;
  setPageTouchable(true);
}

ButtonPtr KelolaAnak::addBoardButton(Node& board, const std::string& picture,
                                     const std::string& pressed, const std::string& name, Vec2 at,
                                     std::function<void()> handler) {
  auto button = Button::create(assets(), picture, pressed);
  button->setName(name);
  button->setPosition(at);
  // Checked at the tap, not when the button is made: once the page is leaving, a tap on a board
  // does nothing.
  button->setClickListener([this, handler = std::move(handler)](Node&) {
    if (!isLeaving()) handler();
  });
  board.addChild(button);
  return button;
}

void KelolaAnak::addFieldTo(Node& board, const std::string& current) {
  const float middle = board.contentSize().width / 2;
  auto field = Sprite::create(assets(), "menu/anak/kolom.png");
  field->setPosition(middle, kFieldY);
  board.addChild(field);
  field_ = field;
  refusal_ = words("", 22, kRefusalInk);
  refusal_->setPosition(middle, kRefusalY);
  refusal_->fitInto({board.contentSize().width - 60, 40});
  board.addChild(refusal_);
  // The field and this text must be in place before showTyped, which reads both. The text is set
  // even when empty, or the last board's name would appear in the new field.
  typed_ = current;
  typing_ = true;
  director().startTextInput(current);
  showTyped();
}

void KelolaAnak::showTyped() {
  // The line is made anew at each change, since the hint and a name are different kinds of node.
  if (typedLine_) typedLine_->removeFromParent();
  const Size f = field_->contentSize();
  if (typed_.empty()) {
    auto hint = words("Ketik nama di sini", 28, kSoftInk);
    hint->setPosition(f.width / 2, f.height / 2);
    typedLine_ = hint;
  } else {
    typedLine_ = nameLine(typed_, 34, kInk, kTypedRoom);
    typedLine_->setPosition(f.width / 2, f.height / 2);
  }
  field_->addChild(typedLine_);
  // What breaks a rule shows as it is typed; an empty field waits for the save to say so.
  const auto checked = child_name::check(typed_);
  // A name that has become valid clears the refusal shown before it.
  showRefusal(checked || typed_.empty() ? "" : checked.reason());
}

void KelolaAnak::showRefusal(const std::string& why) {
  // refusal_ is null unless a board with a field is open.
  if (refusal_) refusal_->setString(why);
}

// --- Adding and renaming -----------------------------------------------------------------------

void KelolaAnak::askForNewChild() {
  // Asked here as well as by switching the buttons off, since the method is public: a call while a
  // board is open would otherwise throw away what was typed there.
  if (isLeaving() || shade_) return;
  click();
  Node& board = openBoard("Nama anak, lalu pilih anak laki-laki atau perempuan");
  addFieldTo(board, "");
  const float middle = board.contentSize().width / 2;
  const struct {
    int character;
    const char* name;
    const char* figure;
    float side;
  } choices[] = {{1, "pilih_laki", "menu/kostum/kostumBoy.png", -1},
                 {2, "pilih_perempuan", "menu/kostum/kostumGirl.png", 1}};
  for (const auto& c : choices) {
    const std::string picture = "menu/anak/b_karakter" + std::to_string(c.character) + ".png";
    auto button = addBoardButton(board, picture, picture, c.name,
                                 {middle + c.side * kChoiceFromMiddle, kChoiceY},
                                 [this, character = c.character] { save(character); });
    button->setScale(kChoiceScale);
    auto figure = Sprite::create(assets(), c.figure);
    const Size b = button->contentSize();
    // Leaves 70 below the figure and 10 above it. In a button 280 high the room is 200 and the
    // figure's middle lies at 70 + 100 = 170, so it reaches from 70 to 270.
    const float room = b.height - 80;
    // The smaller of the two scales is taken, so the figure fits both ways and keeps its
    // proportions.
    if (figure->contentSize().height > 0)
      figure->setScale(std::min(room / figure->contentSize().height,
                                (b.width - 30) / figure->contentSize().width));
    figure->setPosition(b.width / 2, 70 + room / 2);
    button->addChild(figure);
  }
}

void KelolaAnak::save(int character) {
  click();
  // The checked name is what gets stored, not typed_: check drops spaces at the ends and joins
  // runs of them, so " a  b " is kept as "a b". An empty field, which showTyped lets pass in
  // silence, is refused here.
  const auto name = child_name::check(typed_);
  if (!name) return showRefusal(name.reason());
  // When the child cannot be stored, the board stays open with the text in it, so that the parent
  // can press again.
  if (const auto added = director().children().add(name.value(), character); !added) {
    log().write("children: " + added.reason());
    return showRefusal("Anak belum tersimpan. Coba sekali lagi.");
  }
  closeBoard();
  // Reads the children again, so the new row shows what was stored, and the add button turns full
  // if this child took the last place.
  showList();
}

void KelolaAnak::askForNewName(const Child& child) {
  if (isLeaving() || shade_) return;
  click();
  Node& board = openBoard("Ubah nama " + child.name);
  // The field starts with the present name, so a parent can correct it without typing it all
  // again.
  addFieldTo(board, child.name);
  // Only the number is needed later; the new name comes from typed_ at the time of the tap.
  addBoardButton(board, "menu/anak/b_simpan.png", "menu/anak/b_simpan2.png", "simpan_nama",
                 {board.contentSize().width / 2, kChoiceY},
                 [this, number = child.number] { saveName(number); });
}

void KelolaAnak::saveName(int number) {
  click();
  const auto name = child_name::check(typed_);
  if (!name) return showRefusal(name.reason());
  // The child is found by number, so the rename does not depend on the old name or on the row's
  // place.
  if (const auto renamed = director().children().rename(number, name.value()); !renamed) {
    log().write("children: " + renamed.reason());
    return showRefusal("Nama belum tersimpan. Coba sekali lagi.");
  }
  closeBoard();
  showList();
}

// --- Removing ----------------------------------------------------------------------------------

void KelolaAnak::askToRemove(const Child& child) {
  if (isLeaving() || shade_) return;
  click();
  Node& board = openBoard("Hapus " + child.name + "?");
  const float middle = board.contentSize().width / 2;
  // Yes only leads to the second question; nothing is removed from this board.
  addBoardButton(board, "menu/setting/b_ya.png", "menu/setting/b_ya2.png", "ya_hapus_anak",
                 {middle - 160, kChoiceY}, [this, child] { confirmRemoval(child); });
  addBoardButton(board, "menu/setting/b_batal.png", "menu/setting/b_batal2.png", "batal_hapus",
                 {middle + 160, kChoiceY}, [this] {
                   click();
                   closeBoard();
                 });
}

void KelolaAnak::confirmRemoval(const Child& child) {
  click();
  Node& board = openBoard("Yakin menghapus " + child.name + "?");
  const float middle = board.contentSize().width / 2;
  auto warning = nameLine("Semua riwayat belajar dan bermain " + child.name + " ikut terhapus.", 24,
                          kRefusalInk, {board.contentSize().width - 60, 80});
  // The warning stands about where the other boards have their field, at 330 - 20 = 310, since
  // this one has none.
  warning->setPosition(middle, kFieldY - 20);
  board.addChild(warning);
  addBoardButton(board, "menu/setting/b_ya.png", "menu/setting/b_ya2.png", "ya_hapus_anak",
                 {middle - 160, kChoiceY}, [this, child] { forget(child); });
  // Cancelling here closes the board altogether and does not return to the first question.
  addBoardButton(board, "menu/setting/b_batal.png", "menu/setting/b_batal2.png", "batal_hapus",
                 {middle + 160, kChoiceY}, [this] {
                   click();
                   closeBoard();
                 });
  // The small scale must be set before the action, which grows the board from whatever size it
  // has. Only the board grows: the shade covers the page at full size from the start.
  board.setScale(0.2f);
  board.runAction(easeBackOut(scaleTo(kSecondQuestionGrow, 1.0f)));
}

void KelolaAnak::forget(const Child& child) {
  click();
  if (const auto removed = director().children().remove(child.number); !removed)
    log().write("children: " + removed.reason());
  closeBoard();
  // The child who played is gone: the first who remains plays.
  if (child.number == director().child())
    if (auto left = director().children().all(); left && !left.value().empty())
      director().playAs(left.value().front().number);
  showList();
}

// --- Keys, typing, leaving -----------------------------------------------------------------------

void KelolaAnak::onKeyReleased(KeyEvent& event) {
  // Without a field open, Backspace goes on to Screen like other keys.
  if (event.keyCode == kKeyBackspace && typing_ && !isLeaving()) {
    event.stopPropagation();
    // A letter and the marks on it go in one press. With the text already empty it stays empty.
    typed_ = child_name::withoutLast(typed_);
    return showTyped();
  }
  Screen::onKeyReleased(event);
}

void KelolaAnak::onTextTyped(TextEvent& event) {
  if (!typing_ || isLeaving()) return;
  // Set only after the check above, so text that comes while no field is open is not claimed by
  // this page.
  event.handled = true;
  // An event either carries the whole text anew or a piece to put at the end: "ab" followed by "c"
  // gives "abc", or just "c" when it replaces all.
  typed_ = event.replacesAll ? event.text : typed_ + event.text;
  // The cut counts bytes and may split a letter. Its leftover bytes then decode as U+FFFD, which
  // the name rules refuse.
  if (typed_.size() > kMostTypedBytes) typed_.resize(kMostTypedBytes);
  showTyped();
}

void KelolaAnak::goBack() {
  if (isLeaving()) return;
  // With a board open the first Back only closes it, and the page stays; the next one leaves.
  if (shade_) {
    click();
    return closeBoard();
  }
  // A second Back during the wait below must not change the scene twice.
  if (!beginLeaving()) return;
  click();
  pressBackButton(*btnBack_);
  // The wait lets the button's press be seen before the page goes.
  after(kPulseWait, [this] { director().replaceScene(settingsScene(director())); });
}

void KelolaAnak::onExit() {
  // The page can be left while a field is open, without closeBoard having run, so the keyboard is
  // given back here too. Clearing typing_ keeps it from being given back twice.
  if (typing_) director().stopTextInput();
  typing_ = false;
  Screen::onExit();
}

engine::ScenePtr childrenScene(engine::Director& director) {
  return KelolaAnak::createScene(director);
}
