// The services' downloads against a loopback server: fetch limits, the picture checks, the remote
// settings with their cache, and a server that never answers.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/Log.h"
#include "platform/render/PixelImage.h"
#include "platform/services/HttpFetch.h"
#include "platform/services/ImageDownload.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/RemoteConfig.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace {

// Encodes a w × h picture by writing it to a temporary file and reading the bytes back. Byte i of
// the pixels is i * 7 modulo 256, so a test can work out what any decoded byte must be: byte 37 is
// 259 - 256 = 3.
std::string PngBytes(int w, int h) {
    TempDir dir;
    PixelImage img(w, h);
    for (size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = static_cast<uint8_t>(i * 7);
    EXPECT_TRUE(img.WritePng(dir.path() / "p.png", true));
    // Binary mode matters on Windows, where text mode would alter line-end bytes inside the PNG.
    std::ifstream in(dir.path() / "p.png", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Drains the main-thread queue until `done` (a worker's answer) or a generous bound passes.
template <class F>
void DrainUntil(F done) {
    // At most 2000 waits of 5 ms, so about 10 seconds. The loop also ends without an answer, so
    // callers have to check their flag. Answers are delivered by Drain on this thread, which is
    // why the flags can be plain bools.
    for (int i = 0; i < 2000 && !done(); ++i) {
        MainThreadQueue::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One more pass picks up whatever was queued behind the answer.
    MainThreadQueue::Drain();
}

// Collects the warnings logged during its lifetime and ignores the other levels. Where it is
// declared in a test decides which fetches are counted.
struct Warnings {
    std::vector<std::string> lines;
    Warnings() {
        Log::SetQuiet(true);
        Log::SetListener([this](Log::Level level, const std::string& line) {
            if (level == Log::Level::Warning) lines.push_back(line);
        });
    }
    ~Warnings() {
        // The listener holds a pointer to this object, so it must be removed before the object is
        // gone.
        Log::SetListener(nullptr);
        Log::SetQuiet(false);
    }
};

// Serves one address for each kind of answer a download can meet, good or bad. The handlers run on
// the server's threads and read the fixture's strings at request time, so a test may change an
// answer as long as it does so before fetching.
class FetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        png_ = PngBytes(4, 3);
        srv_.server.Get("/pic.png", [this](const httplib::Request&, httplib::Response& res) {
            ++picHits_;
            res.set_content(png_, "image/png");
        });
        // The type claims a picture but the content is not one, so only a look at the bytes can
        // refuse it.
        srv_.server.Get("/page.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body>not a picture</body></html>", "image/png");
        });
        srv_.server.Get("/html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body>not a picture</body></html>", "text/html");
        });
        // The reverse case: a real PNG under a text type, refused for its type alone.
        srv_.server.Get("/png-as-text", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(png_, "text/plain");
        });
        // A picture 2049 wide and 1 high is a small file, so its dimensions are what gets it
        // refused and not its size in bytes.
        srv_.server.Get("/wide.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(wide_, "image/png");
        });
        // 50 MB, announced by its length, and 50 MB streamed without one.
        srv_.server.Get("/huge.png", [this](const httplib::Request&, httplib::Response& res) {
            // Passing the total length makes the server announce it, so the client can know the
            // size before the body arrives.
            res.set_content_provider(kHuge, "image/png", [this](size_t offset, size_t length, httplib::DataSink& sink) {
                return Stream(offset, length, sink);
            });
        });
        srv_.server.Get("/huge-chunked.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("image/png", [this](size_t offset, httplib::DataSink& sink) {
                // No length is announced here, so the client can notice the excess only by
                // counting what it receives. The stream ends itself after 50 MB.
                if (offset >= kHuge) {
                    sink.done();
                    return true;
                }
                return Stream(offset, 64 << 10, sink);
            });
        });
        // Redirects to itself without end, so a client has to limit how many redirects it follows.
        srv_.server.Get(
            "/loop", [this](const httplib::Request&, httplib::Response& res) { res.set_redirect(srv_.Url("/loop")); });
        srv_.server.Get("/to-pic", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(srv_.Url("/pic.png"));
        });
        srv_.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        srv_.server.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            ++configHits_;
            res.set_content(config_, "application/json");
        });
        // The handlers are registered before the server starts, as its threads read the table of
        // handlers while running.
        srv_.Start();
    }
    // Sends one piece of at most 64 KiB; the server library asks again from the new offset until
    // the whole length is sent, 800 pieces for 50 MB. The write reports false once the client has
    // hung up, which ends the transfer early.
    bool Stream(size_t offset, size_t length, httplib::DataSink& sink) {
        std::string chunk(std::min<size_t>(length, 64 << 10), 'x');
        // The first 8 bytes are the PNG signature, so the body starts like a picture and its size
        // is left as the reason to refuse it.
        if (offset == 0) chunk.replace(0, 8, png_.substr(0, 8));
        return sink.write(chunk.data(), chunk.size());
    }
    // Turns the asynchronous fetch into a blocking call. The callback writes into this function's
    // locals, so the queue is drained here before they are returned.
    ImageDownload::Result Download(const std::string& url, ImageDownload::Limits limits = {}) {
        limits.httpsOnly = false;  // the loopback server speaks plain http
        bool done = false;
        ImageDownload::Result got;
        ImageDownload::Fetch(url, limits, [&](ImageDownload::Result r) {
            got = std::move(r);
            done = true;
        });
        DrainUntil([&] { return done; });
        EXPECT_TRUE(done);
        return got;
    }

    // 50 × 1,048,576 = 52,428,800 bytes.
    static constexpr size_t kHuge = size_t{50} << 20;
    LoopbackServer srv_;
    std::string png_, wide_ = PngBytes(2049, 1);
    std::string config_ = R"({"game_time_show_ad": "60", "buy_map": "3"})";
    int configHits_ = 0;
    // Atomic because the server's threads count while the test's thread reads.
    std::atomic<int> picHits_{0};
};

}  // namespace

TEST_F(FetchTest, APictureDownloadsAndIsDecodedOffTheMainThread) {
    // The second address reaches the same picture through one redirect, which must be followed.
    for (const char* path : {"/pic.png", "/to-pic"}) {
        ImageDownload::Result r = Download(srv_.Url(path));
        ASSERT_TRUE(r.ok) << path << ": " << r.error;
        EXPECT_EQ(r.image.width, 4);
        EXPECT_EQ(r.image.height, 3);
        // With four bytes to a pixel, byte 7 is the alpha of the second pixel, 49, so this also
        // shows that a partly transparent alpha survives.
        EXPECT_EQ(r.image.rgba[7], static_cast<uint8_t>(7 * 7)) << "the pixels as served, top row first";
    }
}

TEST_F(FetchTest, EverythingButAPictureWithinTheLimitsIsRefused) {
    const struct {
        const char* path;
        const char* why;  // a word the refusal gives
    } cases[] = {
        {"/html", "text/html"},    {"/page.png", "bytes"},  {"/png-as-text", "text/plain"},
        {"/wide.png", "2049 x 1"}, {"/huge.png", "larger"}, {"/huge-chunked.png", "larger"},
        {"/loop", "redirect"},     {"/missing", "404"},
    };
    for (const auto& c : cases) {
        ImageDownload::Result r = Download(srv_.Url(c.path));
        EXPECT_FALSE(r.ok) << c.path;
        // The reason is checked as well as the refusal, so a picture turned down by the wrong
        // check fails the test.
        EXPECT_NE(r.error.find(c.why), std::string::npos) << c.path << ": " << r.error;
        EXPECT_TRUE(r.image.rgba.empty()) << c.path;
    }
}

TEST_F(FetchTest, APictureOverPlainHttpIsRefusedWhenOnlyHttpsIsAllowed) {
    ImageDownload::Limits limits;  // https only, as the cross-promotion asks
    bool done = false;
    ImageDownload::Result got;
    ImageDownload::Fetch(srv_.Url("/pic.png"), limits, [&](ImageDownload::Result r) {
        got = std::move(r);
        done = true;
    });
    DrainUntil([&] { return done; });
    EXPECT_FALSE(got.ok);
    // The server would have served this picture, so a count of zero shows that the address alone
    // was enough to refuse it.
    EXPECT_EQ(picHits_, 0) << "refused before any traffic";
    HttpFetch::Result direct = HttpFetch::Get({srv_.Url("/pic.png"), 3.0, 1 << 20, true});
    EXPECT_FALSE(direct.ok) << "https only reaches no http address";
}

TEST_F(FetchTest, RemoteSettingsAreFetchedCachedAndTheCacheStandsInWhenOffline) {
    TempDir dir;
    const auto cache = dir.path() / "cache.json";
    {
        // This object is gone before the second is built, so the cache file is the only way the
        // values can reach the later one.
        RemoteConfig remote(srv_.Url("/config"), dir.path() / "local.json", cache);
        bool done = false;
        remote.Fetch([&](RemoteSettingsService::FetchOutcome) { done = true; });
        DrainUntil([&] { return done; });
        ASSERT_EQ(remote.lastFetchStatus(), RemoteSettingsService::LastFetchStatus::Success);
        EXPECT_FALSE(remote.GetValue("game_time_show_ad")) << "fetched values wait for Activate";
        remote.Activate();
        EXPECT_EQ(remote.GetValue("game_time_show_ad"), nlohmann::json("60"));
        EXPECT_TRUE(std::filesystem::exists(cache));
    }
    // Declared after the successful fetch, so the single warning expected below belongs to the
    // offline one.
    Warnings warnings;
    const std::string offline = "http://127.0.0.1:1/config";  // nothing listens on port 1
    RemoteConfig remote(offline, dir.path() / "local.json", cache);
    bool done = false;
    remote.Fetch([&](RemoteSettingsService::FetchOutcome) { done = true; });
    DrainUntil([&] { return done; });
    // Falling back to the cache counts as a success, and only the warning tells that the values
    // are not fresh.
    ASSERT_EQ(remote.lastFetchStatus(), RemoteSettingsService::LastFetchStatus::Success);
    remote.Activate();
    EXPECT_EQ(remote.GetValue("buy_map"), nlohmann::json("3"));
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("copy kept"), std::string::npos) << warnings.lines[0];
}

TEST_F(FetchTest, ABadAnswerIsRefusedAndTheCacheIsNotOverwritten) {
    TempDir dir;
    const auto cache = dir.path() / "cache.json";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // fetch reads it.
    std::ofstream(cache) << R"({"buy_map": "7"})";
    // This is valid JSON but a list instead of an object of named settings, so parsing alone would
    // not refuse it.
    config_ = "[1, 2, 3]";
    Warnings warnings;
    RemoteConfig remote(srv_.Url("/config"), dir.path() / "local.json", cache);
    bool done = false;
    remote.Fetch([&](RemoteSettingsService::FetchOutcome) { done = true; });
    DrainUntil([&] { return done; });
    remote.Activate();
    EXPECT_EQ(remote.GetValue("buy_map"), nlohmann::json("7")) << "the kept copy, not the bad answer";
    EXPECT_EQ(warnings.lines.size(), 1u);
}

TEST(RemoteConfigLocal, TheDataFolderFileIsReadAndACorruptOneRefusedWithOneWarning) {
    TempDir dir;
    const auto file = dir.path() / "remote_config.json";
    {
        // With an empty address the settings come from the local file. The status is read straight
        // after Fetch without draining the queue, so this path finishes within the call; it also
        // accepts an empty callback.
        RemoteConfig absent("", file, dir.path() / "c.json");
        absent.Fetch({});
        EXPECT_EQ(absent.lastFetchStatus(), RemoteSettingsService::LastFetchStatus::Success) << "no file, no settings";
    }
    // The closing brace is absent, so the text does not parse. A damaged file is a failure,
    // whereas an absent one just means no settings.
    std::ofstream(file) << R"({"game_rate_type": "2")";  // cut short
    Warnings warnings;
    RemoteConfig corrupt("", file, dir.path() / "c.json");
    corrupt.Fetch({});
    EXPECT_EQ(corrupt.lastFetchStatus(), RemoteSettingsService::LastFetchStatus::Failure);
    EXPECT_EQ(warnings.lines.size(), 1u);
}

TEST(HttpFetchTimeout, AServerThatNeverAnswersEndsAsAnErrorWithinItsLimit) {
    SilentServer silent;
    TempDir dir;
    RemoteConfig remote(silent.Url("/config"), dir.path() / "l.json", dir.path() / "c.json");
    // Set before the fetch starts; 0.3 seconds is the 300 ms that the warning has to name.
    remote.SetTimeoutSeconds(0.3);
    Warnings warnings;
    bool done = false;
    RemoteSettingsService::FetchOutcome outcome{};
    remote.Fetch([&](RemoteSettingsService::FetchOutcome o) {
        outcome = o;
        done = true;
    });
    // Even a very fast answer could not have set the flag yet, because the callback waits in the
    // queue until it is drained.
    EXPECT_FALSE(done) << "the fetch never runs on the calling thread";
    DrainUntil([&] { return done; });
    ASSERT_TRUE(done);
    // There is no cache file in this fresh folder, so nothing can stand in and the timeout comes
    // out as a fault.
    EXPECT_EQ(outcome, RemoteSettingsService::FetchOutcome::Faulted);
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("no answer within 300 ms"), std::string::npos) << warnings.lines[0];
}
