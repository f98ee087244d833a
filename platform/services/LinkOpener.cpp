/*
 * Checks a link and then passes it to the installed handler or, without one, to SDL. Open returns
 * false after a warning if the link is refused or SDL fails.
 */
#include "platform/services/LinkOpener.h"

#include <SDL2/SDL.h>

#include "platform/core/Log.h"
#include "platform/services/HttpFetch.h"

namespace {
std::function<void(const std::string&)>& Handler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}
}  // namespace

bool LinkOpener::IsOpenable(const std::string& url, bool httpsOnly) {
    if (!HttpFetch::SchemeAllowed(url, httpsOnly)) return false;
    const size_t host = url.find("://") + 3;
    if (host >= url.size()) return false;
    // Refuses spaces, control characters and DEL. Unsigned char keeps bytes from 0x80 up from
    // comparing as negative, so UTF-8 text passes.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool LinkOpener::Open(const std::string& url, bool httpsOnly) {
    if (!IsOpenable(url, httpsOnly)) {
        Log::Warning("The link \"" + url.substr(0, 200) + "\" is not opened: only " +
                     (httpsOnly ? "https" : "http and https") + " links are");
        return false;
    }
    // A handler replaces the system call entirely, and its outcome is reported as success.
    if (Handler()) {
        Handler()(url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("The link " + url + " could not be opened: " + SDL_GetError());
        return false;
    }
    return true;
}

void LinkOpener::SetHandler(std::function<void(const std::string&)> handler) { Handler() = std::move(handler); }
