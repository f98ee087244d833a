#pragma once

#include <memory>
#include <vector>

class Button;
class Transform;
class UIManager;
struct Sprite;

// The panels that slide in over the menu and the level, in the game's look, each with its
// title and its close button (CloseBtn) on a card over a dimmed screen:
//   SettingPanel   UISetting: MusicBtn and SoundBtn with their off marks, HomeBtn "主页" and the
//                  pause note during a level; opened by the menu's SettingBtn (top left), the
//                  level's PauseBtn and Esc
//   UIAchievement  one row per achievement: icon, task, progress, reward and "领取" (EarnBtn) /
//                  "未完成" (UnEarn) / "已完成" (CompleteBtn); opened by the menu's AchievementBtn,
//                  which carries the Notificaton badge
//   UIDailyOffer   the countdown to the renewal under the title and the three offer rows: item
//                  icon, "Lv: N", progress and "观看" (WatchAdsBtn); opened by the menu's
//                  DailyOfferBtn, and by the HUD itself on the first start of a day
// The menu's round buttons "成就" and "每日礼包" sit in the bottom row beside the bag's.
namespace PanelFactory {

// Builds the panels (hidden) on the HUD's canvas under the coin counter, the menu's buttons
// that open them, and binds `pauseBtn` of the level's HUD. Fills the UIManager's Notificaton
// and UIDailyOffer, and the sound manager's off marks when the scene has one.
void Build(Transform* canvas, UIManager* ui, Transform* menu, Button* pauseBtn);

// The achievements' pictures, index = achievement id (for MenuAssetSprite::Achievements).
std::vector<std::shared_ptr<const Sprite>> AchievementIcons();

}  // namespace PanelFactory
