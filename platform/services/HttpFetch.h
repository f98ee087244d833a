#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Downloads over http(s) with libcurl. Nothing here ever runs on the main thread: Get blocks
// and is for worker threads; GetAsync runs Get on a worker of its own and hands the result to
// the main thread (MainThreadQueue), so a slow or silent server never holds up a frame.
//
// Guarantees of every fetch: only the schemes the request allows, on the first address and on
// every redirect (at most kMaxRedirects of them, so a loop ends as an error); an overall time
// limit; a body of at most maxBytes (a larger one, announced or streamed, is cut off and
// refused); only a 2xx answer counts as success.
namespace HttpFetch {

constexpr int kMaxRedirects = 5;

struct Request {
    std::string url;
    double timeoutSeconds = 3.0;
    std::size_t maxBytes = std::size_t{1} << 20;
    bool httpsOnly = false;  // false: http and https
};

struct Result {
    bool ok = false;
    long status = 0;          // the last HTTP status, 0 when none came
    std::string contentType;  // as the server sent it, lower case
    std::string body;
    std::string error;  // why it failed, for the warning
};

// Whether `url` starts with a scheme the request allows (case-insensitive).
bool SchemeAllowed(const std::string& url, bool httpsOnly);

Result Get(const Request& request);
void GetAsync(Request request, std::function<void(Result)> onMainThread);

// Runs `job` on a worker thread of its own (the downloads' post-processing, such as decoding).
void RunOnWorker(std::function<void()> job);

// Waits for every worker started by GetAsync (shutdown, tests). Their results stay queued.
void JoinWorkers();

}  // namespace HttpFetch
