#pragma once

#include "platform/core/Behaviour.h"

class GameObject;
class Transform;

// The settings panel, which is also the pause screen: opened during a level it stops the game's
// time and shows the pause content and the button back to the menu; closing it lets time run
// again. Opened in the menu (or over the end screen) it leaves time running and hides the home
// button. The music and sound switches on it belong to the sound manager.
//
// The settings button of the menu, the level's pause button, the panel's close button and the
// Esc key all toggle it. While it is open in a level the game is paused by the player, and only
// closing it resumes play: a pause of the application (focus lost) keeps its own hold apart.
class UISetting : public Behaviour {
    RINGFALL_COMPONENT(UISetting)
public:
    Ref<GameObject> SettingContent;  // the panel
    bool IsSettingOn = false;        // the panel is open
    Ref<Transform> HomeBtn;          // back to the menu
    Ref<Transform> PauseContent;     // the pause screen's content

    // Opens or closes the panel.
    void ShowSetting();

    void Update() override;
};
