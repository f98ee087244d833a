/*
 * Holds the deployment's values and checks their written form. Get builds the one constant object
 * on its first call and returns that same object afterwards. FormProblems tests lengths, character
 * sets and bounds on whichever instance it is called, and collects the names of the failing fields
 * instead of stopping at the first. It judges form alone: a well-formed id may still be unknown to
 * its service.
 */
#include "game/ads/DeploymentSettings.h"

#include <algorithm>
#include <cctype>

namespace {

// The length must match exactly, so an empty string fails for a nonzero length. The cast to
// unsigned char matters because the std::is... functions are undefined for negative char values.
bool AllOf(const std::string& s, size_t length, bool (*ok)(unsigned char)) {
    return s.size() == length &&
           std::all_of(s.begin(), s.end(), [ok](char c) { return ok(static_cast<unsigned char>(c)); });
}
bool KeyChar(unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; }
bool LowerHex(unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); }
bool Hex(unsigned char c) { return std::isxdigit(c) != 0; }
bool Digit(unsigned char c) { return std::isdigit(c) != 0; }

}  // namespace

const DeploymentSettings& DeploymentSettings::Get() {
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const DeploymentSettings settings = [] {
        DeploymentSettings s;
        s.maxSdkKey = "u89k1d5A0hecBlmqSnCcgCTD76lcnuh1Ls_2WlFkKAve-Tnmo66IV9B4-B8P6K_CSdzvEFzo9JdoMLPfByFOGy";
        s.adUnitIdInter = "48750773348cd1ce";
        s.adUnitIdReward = "ee81106d8c363d39";
        s.bannerAdUnitID = "3ed4c744cd7c5bf5";
        s.appOpenId = "d6d0f99329f7f6e4";
        s.appopenID = std::string(kPublisherPrefix) + "7811507170858215/6461337300";
        s.storeUrl = "https://ringfall.example/store";
        s.testDeviceIds = {"7A91E68A20214E4284275B01500FFBFC", "7BF584414E0C2D1B42A4876176AD07C5",
                           "6CD16DA1CB04D7A5C1C1CE140569D013"};
        s.consentTest = false;
        s.consentRegionNeedsChoice = true;
        s.minAdIntervalSeconds = 15;
        s.maxAdIntervalSeconds = 600;
        return s;
    }();
    return settings;
}

std::vector<std::string> DeploymentSettings::FormProblems() const {
    std::vector<std::string> bad;
    if (!AllOf(maxSdkKey, 86, KeyChar)) bad.push_back("maxSdkKey");
    const std::pair<const char*, const std::string*> units[] = {{"adUnitIdInter", &adUnitIdInter},
                                                                {"adUnitIdReward", &adUnitIdReward},
                                                                {"bannerAdUnitID", &bannerAdUnitID},
                                                                {"appOpenId", &appOpenId}};
    for (const auto& [name, value] : units)
        if (!AllOf(*value, 16, LowerHex)) bad.push_back(name);
    const std::string prefix = kPublisherPrefix;
    // 27 is 16 digits, the slash and 10 digits. The size test must stay first: && stops there for
    // a short string, so the substr and index calls below stay in range.
    const bool appopenOk = appopenID.size() == prefix.size() + 27 && appopenID.rfind(prefix, 0) == 0 &&
                           AllOf(appopenID.substr(prefix.size(), 16), 16, Digit) &&
                           appopenID[prefix.size() + 16] == '/' &&
                           AllOf(appopenID.substr(prefix.size() + 17), 10, Digit);
    if (!appopenOk) bad.push_back("appopenID");
    if (storeUrl.rfind("https://", 0) != 0 || storeUrl.size() <= 8) bad.push_back("storeUrl");
    // The name is added once per bad id, so two malformed ids list "testDeviceIds" twice.
    for (const std::string& id : testDeviceIds)
        if (!AllOf(id, 32, Hex)) bad.push_back("testDeviceIds");
    // Equal bounds and a minimum of 0 pass; a minimum of 20 with a maximum of 15 does not.
    if (minAdIntervalSeconds < 0 || maxAdIntervalSeconds < minAdIntervalSeconds) bad.push_back("ad interval range");
    return bad;
}
