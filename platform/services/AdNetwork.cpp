/*
 * Maps ad formats and error codes to fixed string literals, which callers may keep but must not
 * free.
 */
#include "platform/services/AdNetwork.h"

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::AppOpen:
            return "APPOPEN";
    }
    // Reached only by a value outside the enumerators, since each of them returns inside the
    // switch.
    return "?";
}

const char* AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::Unspecified:
            return "Unspecified";
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::NoNetwork:
            return "NoNetwork";
        case AdErrorCode::Timeout:
            // This text differs from the enumerator's name, so the two cannot be derived from each
            // other.
            return "NetworkTimeout";
        case AdErrorCode::FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
        case AdErrorCode::FullscreenAdNotReady:
            return "FullscreenAdNotReady";
    }
    return "Unspecified";
}
