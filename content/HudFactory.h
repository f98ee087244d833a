#pragma once

class Button;
class Canvas;
class FloatingJoystick;
class InputField;
class Text;
class UIManager;
class UIMenu;

// The game scene's screens in the game's look: the menu (PlayBtn, PvpBtn with inputField,
// InventoryBtn with its badge, the level label, the coins), the in-level HUD (level label, mode
// title and icon, mission labels, PauseBtn, BoostBtn, the boss bar, the countdown, the stick) and
// the end screen (WinUI "胜利" / LoseUI "失败", level label, the level's coins, the bonus bar
// with WatchAdsBtn, ContinueBtn), and the panels of PanelFactory over them. Buttons act through the singletons at click
// time (GameManager::PlayGame, PvpPlay, ResetBtn), so the HUD can be built before or after them.
namespace HudFactory {

struct Hud {
    Canvas* canvas = nullptr;
    UIManager* uiManager = nullptr;
    UIMenu* uiMenu = nullptr;
    FloatingJoystick* joystick = nullptr;
    InputField* inputField = nullptr;  // the PvP name, for GameManager::inputField
    Text* killEnemyTxt = nullptr;      // mission progress label, for GameController
    Text* timeSurvivalTxt = nullptr;   // survival countdown label, for GameController
    Button* pauseBtn = nullptr;        // the level's pause button (the settings panel binds it)
};

// Builds every screen on a new canvas, with the UIManager (on an object of its own, named
// "UIManager") and the UIMenu. The objects are created active; build it inside the scene
// builder's inactive roots if their Awake order matters.
Hud Build();

}  // namespace HudFactory
