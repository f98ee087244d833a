#pragma once

#include <array>
#include <string>
#include <vector>

// The settings of one deployment of the game: the ad network account and its units, the
// mobile-ads app-open unit, the store page, the consent test devices, and the bounds the remote
// ad interval is held to. They live in DeploymentSettings.cpp and nowhere else; a store build
// edits that one file.
struct DeploymentSettings {
    std::string maxSdkKey;      // 86 letters, digits, "-" and "_"
    std::string adUnitIdInter;  // each unit: 16 lowercase hexadecimal digits
    std::string adUnitIdReward;
    std::string bannerAdUnitID;
    std::string appOpenId;
    std::string appopenID;                     // kPublisherPrefix, 16 digits, "/", 10 digits
    std::string storeUrl;                      // the game's store page; https
    std::array<std::string, 3> testDeviceIds;  // 32 hexadecimal digits each
    bool consentTest = false;                  // use the consent debug settings (test geography: EEA)
    bool consentRegionNeedsChoice = true;      // the local consent service's region asks for a choice
    // A remote minimum interval between interstitials is held to this range (seconds).
    int minAdIntervalSeconds = 15;
    int maxAdIntervalSeconds = 600;

    static constexpr const char* kPublisherPrefix = "ring-app-pub-";

    static const DeploymentSettings& Get();
    // Every field that is not in its form, by name; empty when all are.
    std::vector<std::string> FormProblems() const;
};
