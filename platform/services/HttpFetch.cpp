/*
 * Performs blocking libcurl downloads and runs jobs on threads of their own. GetAsync wraps Get in
 * a job for RunOnWorker, then posts the result to MainThreadQueue, where the caller's callback
 * runs. The running threads are kept in one shared list guarded by a mutex; finished ones are
 * joined when the next job starts, the rest by JoinWorkers or at exit. A failed fetch comes back
 * as a Result with ok false and an error text.
 */
#include "platform/services/HttpFetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/services/MainThreadQueue.h"

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

void GlobalInit() {
    // Several workers may make their first fetch at the same moment; call_once lets one initialise
    // libcurl while the others wait.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
    std::string* body;
    std::size_t limit;
    bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // Checked before appending, so the body never exceeds the limit: with a limit of 1000 and 900
    // bytes held, a chunk of 100 is taken and one of 101 is refused.
    if (sink->body->size() + n > sink->limit) {
        sink->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    sink->body->append(data, n);
    return n;
}

// The workers GetAsync started; each is joined once it is done, and all of them at exit.
struct Workers {
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex mutex;
    std::list<Worker> list;

    void JoinFinished() {
        std::lock_guard lock(mutex);
        for (auto it = list.begin(); it != list.end();) {
            // The flag is set as the thread's last step after its job, so this join does not wait
            // for a download.
            if (it->done->load()) {
                it->thread.join();
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    }
    void JoinAll() {
        std::list<Worker> all;
        {
            std::lock_guard lock(mutex);
            // The list is taken over under the lock but joined outside it; a job that starts
            // another worker meanwhile can still get the mutex. Workers added after the swap are
            // not waited for.
            all.swap(list);
        }
        for (auto& w : all) w.thread.join();
    }
    ~Workers() { JoinAll(); }
};

Workers& TheWorkers() {
    // The queue the workers post to must outlive them: made first, it is destroyed after them.
    static const bool queueFirst = (MainThreadQueue::Post([] {}), true);
    (void)queueFirst;
    static Workers workers;
    return workers;
}

}  // namespace

bool HttpFetch::SchemeAllowed(const std::string& url, bool httpsOnly) {
    const std::string lower = Lower(url.substr(0, 8));
    if (lower.rfind("https://", 0) == 0) return true;
    return !httpsOnly && lower.rfind("http://", 0) == 0;
}

HttpFetch::Result HttpFetch::Get(const Request& request) {
    Result result;
    if (!SchemeAllowed(request.url, request.httpsOnly)) {
        result.error = std::string("only ") + (request.httpsOnly ? "https" : "http and https") + " links are fetched";
        return result;
    }
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "the download library could not start";
        return result;
    }
    const char* protocols = request.httpsOnly ? "https" : "http,https";
    Sink sink{&result.body, request.maxBytes};
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
    // Without this, the scheme rule would cover the first address but not the redirects that are
    // followed.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, long(kMaxRedirects));
    // Covers the whole transfer, redirects included; 3.0 seconds becomes 3000 ms.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(request.timeoutSeconds * 1000.0));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for timeouts
    // Refuses a body whose announced length is too large; OnBody catches one that grows past the
    // limit without announcing it.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Ringfall");
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    if (char* type = nullptr; curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
        result.contentType = Lower(type);
    curl_easy_cleanup(curl);

    // Tested first because a refusal by OnBody reaches code as a plain write error, which would
    // otherwise get libcurl's general message.
    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "the answer is larger than " + std::to_string(request.maxBytes) + " bytes";
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
        result.error = "more than " + std::to_string(kMaxRedirects) + " redirects (a redirect loop?)";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        result.error = "no answer within " + std::to_string(int(request.timeoutSeconds * 1000)) + " ms";
    } else if (code != CURLE_OK) {
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else if (result.status < 200 || result.status > 299) {
        // libcurl counts a 404 as a completed transfer here, so the status has to be checked
        // separately.
        result.error = "the server answered " + std::to_string(result.status);
    } else {
        result.ok = true;
    }
    // Drops partial downloads and the bodies of error pages, so a body is present only with ok.
    if (!result.ok) result.body.clear();
    return result;
}

void HttpFetch::RunOnWorker(std::function<void()> job) {
    Workers& workers = TheWorkers();
    // Clearing finished threads on each new job keeps the list from growing with every download.
    workers.JoinFinished();
    // Shared by the thread and its list entry, so the flag lives as long as either needs it.
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([job = std::move(job), done] {
        job();
        done->store(true);
    });
    std::lock_guard lock(workers.mutex);
    workers.list.push_back({std::move(thread), done});
}

void HttpFetch::GetAsync(Request request, std::function<void(Result)> onMainThread) {
    RunOnWorker([request = std::move(request), onMainThread = std::move(onMainThread)]() mutable {
        Result result = Get(request);
        MainThreadQueue::Post([onMainThread = std::move(onMainThread), result = std::move(result)]() mutable {
            onMainThread(std::move(result));
        });
    });
}

void HttpFetch::JoinWorkers() { TheWorkers().JoinAll(); }
