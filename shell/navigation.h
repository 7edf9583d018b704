// The ways from one screen to another: each returns a newly built scene of the named screen,
// ready for Director::replaceScene. Screens reach each other only through these, so no screen
// depends on another screen's class; each is defined beside the class of its screen. A screen
// that cannot open (its content is missing or broken: it logged why) gives nullptr, and
// replacing the scene with nothing leaves the current screen where it is.
#pragma once

#include "engine/director.h"

engine::ScenePtr mainMenuScene(engine::Director& director);
// Who plays: one big card for each child; the main menu comes next, for the child touched.
engine::ScenePtr childChoiceScene(engine::Director& director);
// The first screen after the splash: the choice of who plays when two or more children play on
// this device, the main menu otherwise.
engine::ScenePtr afterSplashScene(engine::Director& director);
// The parents' page of children, behind the gate: add, rename and remove.
engine::ScenePtr childrenScene(engine::Director& director);
// The choice of the volume to study, one book for each volume of the catalogue.
engine::ScenePtr volumeChoiceScene(engine::Director& director);
// Chapter selection for a volume (0 is Iqro' 1).
engine::ScenePtr chapterSelectionScene(engine::Director& director, int volumeIndex);
// The lesson of a page of a volume (both 0-based).
engine::ScenePtr lessonScene(engine::Director& director, int volumeIndex, int pageIndex);
engine::ScenePtr gameSelectionScene(engine::Director& director);
// The game of that number in the registry (play/game_registry.h); nullptr, after one log
// line, for a number with no game.
engine::ScenePtr gameScene(engine::Director& director, int game);
// What lies behind the parent gate: the parents' area, and every way out of the app.
enum class BehindGate {
  SettingsPage,
  MoreGamesPage,
  // The store's rating page; asking for it ends the app.
  RatingPage,
};
// The parent gate in front of the settings page, or in front of `behind`.
engine::ScenePtr parentGateScene(engine::Director& director);
engine::ScenePtr parentGateSceneFor(engine::Director& director, BehindGate behind);
engine::ScenePtr settingsScene(engine::Director& director);
engine::ScenePtr creditsScene(engine::Director& director);
engine::ScenePtr moreGamesScene(engine::Director& director);
engine::ScenePtr progressReportScene(engine::Director& director);
// The costume room for character 1 (the boy) or 2 (the girl).
engine::ScenePtr costumeRoomScene(engine::Director& director, int character);
