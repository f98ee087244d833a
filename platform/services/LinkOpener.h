#pragma once

#include <functional>
#include <string>

// Opens a link in the device's browser. Only http: and https: links are ever opened (a file:,
// javascript: or intent: link, or one with blanks or control characters in it, is refused with
// a warning); `httpsOnly` narrows that to https:. Headless runs open nothing and log the link.
namespace LinkOpener {
bool IsOpenable(const std::string& url, bool httpsOnly);
// Returns whether the link was handed to the browser (or, headless, would have been).
bool Open(const std::string& url, bool httpsOnly = false);
// Headless runs and tests: the link goes here instead of the browser (empty: the browser).
void SetHandler(std::function<void(const std::string&)> handler);
}  // namespace LinkOpener
