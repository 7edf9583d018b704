#include "menus/setting.h"

#include "engine/host.h"
#include "engine/label.h"
#include "shell/admob_helper.h"
#include "shell/app_settings.h"
#include "shell/helper.h"
#include "shell/navigation.h"
#include "shell/stored_keys.h"

using namespace engine;

namespace {

constexpr const char* kMusicOn = "menu/setting/b_music-on.png";
constexpr const char* kMusicOff = "menu/setting/b_music-off.png";
constexpr const char* kTheme = "sound/theme.mp3";
// The social network's app link to a page; the page id follows it.
constexpr const char* kSocialPageLink = "fb://page/";
// The report button drops with the row: later than most of it, before the title settles.
constexpr double kReportDrop = 1.6;
constexpr const char* kSmartOn = "menu/setting/b_pintar-on.png";
constexpr const char* kSmartOff = "menu/setting/b_pintar-off.png";
// The second row: the report button and the switch either side of the middle, as far apart
// as the first row's buttons and a little smaller, so that they stand on the panel's face
// (which ends 159 above the design frame's foot) 17 clear of its rim and 21 under the row
// above.
constexpr float kSecondRowY = 232;
constexpr float kSecondRowFromMiddle = 70;
constexpr float kSecondRowScale = 0.88f;
// The children's button stands left of the report button, as far from it as the first row's
// buttons are from each other.
constexpr float kSecondRowStep = 137;
// The switch's name and its state, in words, beside it.
constexpr const char* kCaptionFont = "fonts/po.ttf";
constexpr Color4B kCaptionInk{40, 40, 70, 255};
constexpr Color4B kOnInk{30, 140, 60, 255};
constexpr Color4B kOffInk{110, 110, 130, 255};
constexpr float kCaptionGap = 14;

}  // namespace

void Setting::build() {
  AdmobHelper::setScreenName(director(), "Setting Page");
  handleBack({}, [this] { nextCallback(); });

  addBackgroundCut();

  auto white = Sprite::create(assets(), "stage/white.png");
  white->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  addChild(white);

  title = Sprite::create(assets(), "menu/judul.png");
  title->setPosition(visibleSize.width / 2, visibleSize.height + margin.y + 575);
  addChild(title);

  addBackButton();

  // Under the first row as they drop past each other: a touch on a row button falling in front
  // of it reaches that button.
  addChildrenButton();
  addRowButtons();
  addReportButton();
  addSmartPracticeSwitch();

  title->runAction(easeBounceOut(moveTo(2.0, {visibleSize.width / 2, margin.y + 575})));
}

void Setting::addBackButton() {
  // Stands in place from the start, 5 units from the left and top edges, so the page can be left
  // while the rest is still dropping.
  btnBack = Button::create(assets(), "stage/b_back.png", "stage/b_back2.png");
  const Size size = btnBack->contentSize();
  btnBack->setPosition(size.width / 2 + 5, visibleSize.height - size.height / 2 - 5);
  btnBack->setClickListener([this](Node&) { nextCallback(); });
  addChild(btnBack);
}

// Each table line names the field that receives the button, its pictures, its x from the margin,
// its drop time and its handler. The drop times set the landing order: music at 1.2 s, rate 1.3,
// credits 1.4, more games 1.5, mail 1.7, social 1.9.
void Setting::addRowButtons() {
  const std::string music = store().getBool(keys::kMusicOn) ? kMusicOn : kMusicOff;
  const std::string credit = "menu/setting/b_credit.png";
  struct RowButton {
    ButtonPtr Setting::*field;
    std::string normal, pressed, disabled;
    float x;
    double drop;
    void (Setting::*handler)();
  };
  const RowButton row[] = {
      {&Setting::btnMusic, music, music, music, 293, 1.2, &Setting::musicCallBack},
      {&Setting::btnRate, "menu/setting/b_rate.png", "menu/setting/b_rate2.png",
       "menu/setting/b_rate.png", 433, 1.3, &Setting::rateCallBack},
      {&Setting::btnMoreGames, "menu/setting/b_add.png", "menu/setting/b_add2.png",
       "menu/setting/b_add.png", 567, 1.5, &Setting::moregameCallBack},
      {&Setting::btnMail, "menu/setting/b_mail.png", "menu/setting/b_mail2.png",
       "menu/setting/b_mail.png", 700, 1.7, &Setting::mailCallBack},
      {&Setting::btnSocial, "menu/setting/b_fb.png", "menu/setting/b_fb2.png",
       "menu/setting/b_fb.png", 837, 1.9, &Setting::facebookCallBack},
      {&Setting::btnCredit, credit, credit, credit, 974, 1.4, &Setting::goToCredit},
  };
  for (const RowButton& b : row)
    this->*b.field = addDroppingButton(b.normal, b.pressed, b.disabled, margin + Vec2{b.x, 372},
                                       b.drop, b.handler);
}

void Setting::addReportButton() {
  btnReport =
      addDroppingButton("menu/setting/b_laporan.png", "menu/setting/b_laporan2.png", "",
                        {visibleSize.width / 2 - kSecondRowFromMiddle, margin.y + kSecondRowY},
                        kReportDrop, &Setting::laporanCallBack);
  btnReport->setScale(kSecondRowScale);
}

void Setting::addChildrenButton() {
  btnChildren = addDroppingButton(
      "menu/setting/b_anak.png", "menu/setting/b_anak2.png", "",
      {visibleSize.width / 2 - kSecondRowFromMiddle - kSecondRowStep, margin.y + kSecondRowY},
      kReportDrop, &Setting::childrenCallBack);
  btnChildren->setName("kelola_anak");
  btnChildren->setScale(kSecondRowScale);
}

void Setting::addSmartPracticeSwitch() {
  const Vec2 target{visibleSize.width / 2 + kSecondRowFromMiddle, margin.y + kSecondRowY};
  btnSmartPractice = addDroppingButton(kSmartOff, kSmartOff, kSmartOff, target, kReportDrop,
                                       &Setting::smartPracticeCallBack);
  btnSmartPractice->setName("latihan_pintar");
  btnSmartPractice->setScale(kSecondRowScale);
  // Right of the switch, on its own side of the row: its whole name, for a parent who wonders
  // what "Pintar" does, and under it whether it is on.
  const Size b = btnSmartPractice->contentSize();
  auto name = Label::createWithTTF("Latihan pintar", kCaptionFont, 22);
  name->setTextColor(kCaptionInk);
  name->setAnchorPoint({0, 0.5f});
  name->setPosition(b.width + kCaptionGap, b.height / 2 + 14);
  btnSmartPractice->addChild(name);
  smartPracticeState = Label::createWithTTF("", kCaptionFont, 22);
  smartPracticeState->setAnchorPoint({0, 0.5f});
  smartPracticeState->setPosition(b.width + kCaptionGap, b.height / 2 - 14);
  btnSmartPractice->addChild(smartPracticeState);
  showSmartPractice(store().getBool(keys::kSmartPractice));
}

void Setting::showSmartPractice(bool on) {
  const char* picture = on ? kSmartOn : kSmartOff;
  btnSmartPractice->loadTextures(picture, picture, picture);
  smartPracticeState->setString(on ? "Nyala" : "Mati");
  smartPracticeState->setTextColor(on ? kOnInk : kOffInk);
}

// Starts the button straight above `target`, so it falls without moving sideways. Both the drop
// time and the handler come from the caller, who gets the button back to keep in a field.
ButtonPtr Setting::addDroppingButton(const std::string& normal, const std::string& pressed,
                                     const std::string& disabled, Vec2 target, double duration,
                                     void (Setting::*handler)()) {
  auto button = Button::create(assets(), normal, pressed, disabled);
  button->setPosition(target.x, target.y + visibleSize.height);
  button->setClickListener([this, handler](Node&) { (this->*handler)(); });
  // Touchable from the start: the drop does not wait for the button to land.
  button->runAction(easeBounceOut(moveTo(duration, target)));
  addChild(button);
  return button;
}

// The stored flag decides the branch; sound, flag and picture must change together, or the next
// visit would show a picture that disagrees with the music. All three button states get the same
// picture, so a press does not flash the old one.
void Setting::musicCallBack() {
  if (isLeaving()) return;
  click(1.0f);
  if (store().getBool(keys::kMusicOn)) {
    audio().stopBackgroundMusic();
    store().setBool(keys::kMusicOn, false);
    btnMusic->loadTextures(kMusicOff, kMusicOff, kMusicOff);
  } else {
    audio().playBackgroundMusic(kTheme, true);
    store().setBool(keys::kMusicOn, true);
    btnMusic->loadTextures(kMusicOn, kMusicOn, kMusicOn);
  }
}

void Setting::smartPracticeCallBack() {
  click(1.0f);
  const bool on = !store().getBool(keys::kSmartPractice);
  store().setBool(keys::kSmartPractice, on);
  showSmartPractice(on);
}

// Checks `isLeaving` but claims nothing, so the page stays usable and the button can be touched
// again.
void Setting::rateCallBack() {
  if (isLeaving()) return;
  click(1.0f);
  AdmobHelper::showRateReview(director());
}

void Setting::moregameCallBack() {
  if (isLeaving()) return;
  click(1.0f);
  AdmobHelper::openPublisherPage(director());
}

void Setting::mailCallBack() {
  if (isLeaving()) return;
  click(1.0f);
  AdmobHelper::ShowMail(director());
}

void Setting::facebookCallBack() {
  if (isLeaving()) return;
  click(1.0f);
  // The page id comes from the app's settings, not from the store that holds the two switches.
  director().services().links.openLink(kSocialPageLink +
                                       director().settings().get(settings::kSocialPageId));
}

// The exit is claimed at the touch, not after the wait, so a second touch during the half second
// of the pulse cannot start another scene change.
void Setting::goToCredit() {
  if (!beginLeaving()) return;
  click(1.0f);
  btnCredit->runAction(pulse());
  after(0.5, [this] { director().replaceScene(creditsScene(director()), fade(1.0)); });
}

// Unlike the credits and back exits, this one replaces the scene at once, with no wait.
void Setting::laporanCallBack() {
  if (!beginLeaving()) return;
  click(1.0f);
  director().replaceScene(progressReportScene(director()));
}

void Setting::childrenCallBack() {
  if (!beginLeaving()) return;
  click(1.0f);
  after(0.35, [this] { director().replaceScene(childrenScene(director()), fade(0.5)); });
}

void Setting::nextCallback() {
  if (!beginLeaving()) return;
  click(1.0f);
  pressBackButton(*btnBack);
  after(0.35, [this] { director().replaceScene(mainMenuScene(director())); });
}

// Lets other screens, such as the parent gate, open this page without knowing its class.
engine::ScenePtr settingsScene(engine::Director& director) {
  return Setting::createScene(director);
}
