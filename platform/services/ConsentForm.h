#pragma once

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

class Button;

// The consent dialog of the local consent service ("隐私设置" with "同意" and "拒绝"), over
// everything else. Its look is the game's (content builds it); it reports the player's answer
// once and is then destroyed by the service.
class ConsentForm : public Behaviour {
    RINGFALL_COMPONENT(ConsentForm)
public:
    Ref<Button> agreeBtn;   // ConsentAgreeBtn "同意"
    Ref<Button> refuseBtn;  // ConsentRefuseBtn "拒绝"
    std::function<void(bool agreed)> onAnswer;

    void Start() override;
    void Answer(bool agreed);
};
