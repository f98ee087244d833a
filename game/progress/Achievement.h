#pragma once

#include <string>

// One staged achievement of the player record. Progress (Current) accumulates over the whole
// game and is never reset; each stage pays CoinEarn once its Target is reached, and claiming it
// moves to the next stage, until the last one (LevelMax) has been claimed.
class Achievement {
public:
    Achievement() = default;
    Achievement(int id, int levelMax, std::string description, int target, int coinEarn, int level, int current,
                bool isComplete);

    int Id = 0;
    int Level = 0;            // current stage, from 1
    int LevelMax = 0;         // last stage
    std::string Description;  // label shown before the target
    int Current = 0;          // accumulated progress
    int Target = 0;           // progress needed for the current stage
    int CoinEarn = 0;         // reward of the current stage
    bool IsComplete = false;  // every stage claimed

    // A reward is waiting: the target is reached and the last stage is not claimed yet.
    bool IsReached() const;
    // Moves on after a claim (the caller has paid CoinEarn): next stage, its target and reward,
    // or complete after the last stage.
    void EarnCoin();
};
