// Web requests against a loopback server: answers, missing headers, every failure kind, downloads
// to a file with progress, aborts, and release when the awaiting routine goes away.
#include "tools/loopback/ClosedPort.h"
#include "LoopbackServer.h"

#include "engine/backend/headless/TestEnvironment.h"
#include "engine/core/Application.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Paths.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <type_traits>

using namespace Engine;
using namespace EngineTests;
using namespace std::chrono_literals;

namespace {

using Tovrelune::Tools::ClosedPort;

// A fixed value, so a match shows that the header came from the /probe answer and not from a
// clock.
constexpr const char* ProbeDate = "Tue, 22 Dec 2026 10:00:00 GMT";

// The server answers on its own threads while the test thread drives the requests by stepping app.
// Tests therefore loop over frames until a request is done, with a wall-clock deadline so that a
// fault ends in a failed check and not in an endless loop.
struct WebRequests : ::testing::Test {
    Headless::TestEnvironment environment;
    LoopbackServer loopback;
    Application app;
    // Atomic because the test thread sets it while handlers poll it on server threads.
    std::atomic<bool> releaseHangingHandlers{false};

    void SetUp() override {
        auto& server = loopback.server;
        server.Get("/probe", [](const httplib::Request&, httplib::Response& response) {
            response.status = 204;
            response.set_header("Date", ProbeDate);
        });
        server.Get("/bare", [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
        server.Get("/text", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("{\"build\": 7}", "application/json");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
        server.Get("/hang", [this](const httplib::Request&, httplib::Response& response) {
            // At most 6000 x 10 ms, about 60 s, which is far beyond the 0.3 s and 0.5 s timeouts
            // tested against this route. The flag lets the handler leave within about 10 ms.
            for (int i = 0; i < 6000 && !releaseHangingHandlers; ++i) std::this_thread::sleep_for(10ms);
            response.status = 204;
        });
        server.Get("/redirect", [this](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(loopback.Url("/text"));
        });
        server.Get("/big", [](const httplib::Request& request, httplib::Response& response) {
            const std::size_t length = std::stoull(request.get_param_value("bytes"));
            response.set_content_provider(length, "application/octet-stream",
                                          [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                              static const std::string block(64 * 1024, 'x');
                                              (void)offset;
                                              // Here length is what remains of the body, not the
                                              // total, so min() trims the last write. For 1048577
                                              // bytes that makes sixteen blocks of 65536 and then
                                              // a single byte, if each write takes a whole block.
                                              return sink.write(block.data(), std::min(length, block.size()));
                                          });
        });
        // The same without a length: the size is known only as the bytes come.
        server.Get("/chunked", [](const httplib::Request& request, httplib::Response& response) {
            const std::size_t length = std::stoull(request.get_param_value("bytes"));
            response.set_chunked_content_provider(
                "application/octet-stream", [length](std::size_t offset, httplib::DataSink& sink) {
                    static const std::string block(64 * 1024, 'z');
                    // With no announced length, the end has to be signalled by done(). For
                    // bytes=5000 the first call sends 5000 bytes, and the next arrives with offset
                    // 5000 and finishes the body.
                    if (offset >= length) {
                        sink.done();
                        return true;
                    }
                    return sink.write(block.data(), std::min(length - offset, block.size()));
                });
        });
        server.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            // Sends a first part of a long body, then stalls until the test ends.
            response.set_content_provider(10 * 1024 * 1024, "application/octet-stream",
                                          [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                              static const std::string block(64 * 1024, 'y');
                                              // The first four 64 KiB blocks go out, then the
                                              // handler waits up to 300 x 10 ms, about 3 s.
                                              // Returning false breaks the transfer off, so the
                                              // announced 10 MiB are never completed and a client
                                              // cannot see this route succeed.
                                              if (offset >= 256 * 1024) {
                                                  for (int i = 0; i < 300 && !releaseHangingHandlers; ++i)
                                                      std::this_thread::sleep_for(10ms);
                                                  return false;
                                              }
                                              return sink.write(block.data(), std::min(length, block.size()));
                                          });
        });
        // Started last, so the routes are all registered before the server thread begins; Run()
        // returns once the server is running.
        loopback.Run();
    }

    // Runs before the fixture's members are destroyed. The loopback destructor joins the server
    // thread, and without the flag it could wait for a sleeping handler to use up its full count.
    void TearDown() override { releaseHangingHandlers = true; }

    // Steps frames until the request is done, sleeping a little between frames (the network is
    // real); gives up after a few seconds of wall time.
    int StepUntilDone(const WebRequest& request, std::chrono::milliseconds limit = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int frames = 0;
        // Reaching the deadline is not reported: the frame count comes back either way, so callers
        // must check IsDone() or the outcome themselves.
        while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
            app.Step(1.0 / 60.0);
            ++frames;
            std::this_thread::sleep_for(1ms);
        }
        return frames;
    }

    std::string CacheFile(const std::string& name) const { return Paths::Join(Paths::TemporaryCachePath(), name); }
};

// Awaits requests from inside routines. Each request is a local of its coroutine, so it lives in
// the coroutine's frame and is destroyed with it, whether the routine finishes or is stopped
// halfway.
class Prober : public Component {
public:
    std::string url;
    std::string result;
    bool ownFinished = false;
    bool* finished = &ownFinished;  // may point outside, to be read after the component is gone

    // The address is taken by value because the coroutine's frame keeps its own copy across
    // suspensions; a reference to the caller's temporary URL would dangle after the first one.
    Routine Probe(std::string address) {
        WebRequest request = WebRequest::Head(std::move(address), 5.0);
        // There is no Send() here: awaiting the request is what starts it.
        co_await request;
        // Three outcomes can be told apart: the header's value, "no date" for an answer without
        // the header, or the error's name.
        result =
            request.Succeeded() ? request.ResponseHeader("Date").value_or("no date") : std::string(request.ErrorName());
        *finished = true;
    }
    // Success is not checked: finished is set whenever the await resumes, so a flag that stays
    // false means the routine never got past it.
    Routine Download(std::string address, std::string file) {
        WebRequest request = WebRequest::GetToFile(std::move(address), std::move(file));
        co_await request;
        *finished = true;
    }
};

}  // namespace

TEST_F(WebRequests, HeadReadsTheDateHeaderOfA204WhateverItsCase) {
    WebRequest request = WebRequest::Head(loopback.Url("/probe"), 5.0);
    request.Send();
    StepUntilDone(request);
    ASSERT_TRUE(request.Succeeded()) << request.ErrorMessage();
    EXPECT_EQ(request.StatusCode(), 204);
    EXPECT_EQ(request.Error(), WebError::None);
    EXPECT_EQ(request.ErrorName(), "None");
    // The server sends "Date"; both spellings must find it, since HTTP header names ignore case.
    EXPECT_EQ(request.ResponseHeader("date"), ProbeDate);
    EXPECT_EQ(request.ResponseHeader("DATE"), ProbeDate);
    EXPECT_TRUE(request.Text().empty());
}

TEST_F(WebRequests, AnswerWithoutADateHeaderStillSucceeds) {
    WebRequest request = WebRequest::Head(loopback.Url("/bare"), 5.0);
    request.Send();
    StepUntilDone(request);
    EXPECT_TRUE(request.Succeeded());
    // An absent header is an empty optional and not an error, so callers can tell it from a failed
    // request.
    EXPECT_EQ(request.ResponseHeader("Date"), std::nullopt);
}

TEST_F(WebRequests, GetKeepsTheBodyAsTextAndFollowsRedirects) {
    WebRequest request = WebRequest::Get(loopback.Url("/redirect"), 5.0);
    request.Send();
    StepUntilDone(request);
    ASSERT_TRUE(request.Succeeded()) << request.ErrorMessage();
    EXPECT_EQ(request.StatusCode(), 200);
    EXPECT_EQ(request.Text(), "{\"build\": 7}");
    EXPECT_EQ(request.ResponseHeader("content-type"), "application/json");
    // The 12 characters of {"build": 7}: only the final answer's body is counted, not the redirect
    // before it.
    EXPECT_EQ(request.DownloadedBytes(), 12);
    EXPECT_EQ(request.DownloadProgress(), 1.0f);
}

TEST_F(WebRequests, EveryFailureKindIsNamed) {
    // The port comes from ClosedPort() and not from the loopback server, so that the connection is
    // refused.
    const std::string refusedUrl = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/probe";

    const struct {
        std::string url;
        double timeout;
        WebError expected;
        const char* name;
    } cases[] = {
        {loopback.Url("/missing"), 5.0, WebError::ProtocolError, "ProtocolError"},
        {loopback.Url("/hang"), 0.3, WebError::Timeout, "Timeout"},
        {refusedUrl, 5.0, WebError::ConnectionError, "ConnectionError"},
        {"file:///etc/passwd", 5.0, WebError::ConnectionError, "ConnectionError"},
        {"ftp://127.0.0.1/x", 5.0, WebError::ConnectionError, "ConnectionError"},
    };
    // Whatever the cause, a failed request must end done, with a named error, a message and an
    // empty text. The file: and ftp: addresses must come out as connection errors, so a local path
    // is not read through a URL.
    for (const auto& c : cases) {
        WebRequest request = WebRequest::Get(c.url, c.timeout);
        request.Send();
        StepUntilDone(request);
        EXPECT_TRUE(request.IsDone()) << c.url;
        EXPECT_FALSE(request.Succeeded()) << c.url;
        EXPECT_EQ(request.Error(), c.expected) << c.url << ": " << request.ErrorMessage();
        EXPECT_EQ(request.ErrorName(), c.name) << c.url;
        EXPECT_FALSE(request.ErrorMessage().empty()) << c.url;
        EXPECT_TRUE(request.Text().empty()) << c.url;
    }
    WebRequest missing = WebRequest::Get(loopback.Url("/missing"), 5.0);
    missing.Send();
    StepUntilDone(missing);
    // A 404 counts as a failure, yet the status code stays readable beside the error.
    EXPECT_EQ(missing.StatusCode(), 404);
}

TEST_F(WebRequests, TheFrameLoopKeepsRunningWhileTheServerHangs) {
    // The server holds its answer until the test ends: a frame that waited for it would come back
    // with the request done, however fast or loaded the machine.
    WebRequest held = WebRequest::Head(loopback.Url("/hang"), 60.0);
    held.Send();
    // Sixty frames with 1 ms sleeps take well under the 60 s given to both the request and the
    // handler, so neither can end it during the loop.
    for (int frame = 0; frame < 60; ++frame) {
        app.Step(1.0 / 60.0);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_FALSE(held.IsDone()) << "each frame polls and returns at once";
    held.Abort();

    WebRequest request = WebRequest::Head(loopback.Url("/hang"), 0.5);
    request.Send();
    // The clock starts after Send(), so the measured wait can come out slightly under the 0.5 s
    // timeout; the 400 ms bound below leaves room for that. It still rules out a request that
    // failed at once.
    const auto started = std::chrono::steady_clock::now();
    StepUntilDone(request);
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(request.Error(), WebError::Timeout);
    EXPECT_GE(waited, 400ms);
}

TEST_F(WebRequests, ARoutineAwaitsTheRequestAcrossFrames) {
    Prober& prober = app.GetScene().CreateGameObject("prober").AddComponent<Prober>();
    app.Step(0.0);
    prober.StartRoutine(prober.Probe(loopback.Url("/probe")));
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    int frames = 0;
    while (!*prober.finished && std::chrono::steady_clock::now() < deadline) {
        app.Step(1.0 / 60.0);
        ++frames;
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(prober.result, ProbeDate);
    // The routine must resume in a later frame and not within StartRoutine() itself.
    EXPECT_GE(frames, 1);
    // The request was a local of the finished coroutine, so nothing may still be active.
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
}

TEST_F(WebRequests, LargeDownloadStreamsToTheFileWithProgress) {
    // A 64-bit count is required at compile time: a 32-bit signed one would overflow at 2 GiB.
    static_assert(std::is_same_v<decltype(std::declval<WebRequest>().DownloadedBytes()), std::int64_t>);
    // 96 MiB is deliberately above the 64 MiB ceiling that MemoryBodiesHaveACeiling checks, so a
    // download gathered in memory would not fit under it.
    const std::int64_t size = 96LL * 1024 * 1024;
    const std::string file = CacheFile("package.apk");
    WebRequest request = WebRequest::GetToFile(loopback.Url("/big?bytes=" + std::to_string(size)), file);
    request.Send();
    float lastProgress = 0.0f;
    bool progressMoved = false;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // StepUntilDone() is not used here because progress has to be sampled after each frame. It may
    // stand still between samples but must not go back or pass 1.
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
        app.Step(1.0 / 60.0);
        const float progress = request.DownloadProgress();
        EXPECT_GE(progress, lastProgress);
        EXPECT_LE(progress, 1.0f);
        // At least one sample must lie strictly between 0 and 1; progress that jumped from 0 to 1
        // at the end would fail.
        progressMoved = progressMoved || (progress > 0.0f && progress < 1.0f);
        lastProgress = progress;
    }
    ASSERT_TRUE(request.Succeeded()) << request.ErrorMessage();
    EXPECT_TRUE(progressMoved);
    EXPECT_EQ(request.DownloadProgress(), 1.0f);
    EXPECT_EQ(request.DownloadedBytes(), size);
    EXPECT_TRUE(request.Text().empty()) << "the body never sits in memory";
    EXPECT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(file)), size);
}

TEST_F(WebRequests, AbortMidDownloadDeletesTheFile) {
    const std::string file = CacheFile("stalled.apk");
    WebRequest request = WebRequest::GetToFile(loopback.Url("/stall"), file);
    request.Send();
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // 256 KiB is all that /stall sends before it holds, so the abort lands in the middle of the
    // body. Progress is then about 0.025, 256 KiB out of 10 MiB.
    while (request.DownloadedBytes() < 256 * 1024 && std::chrono::steady_clock::now() < deadline) {
        app.Step(1.0 / 60.0);
        std::this_thread::sleep_for(1ms);
    }
    // The partial body is already on disk at the requested path, which gives the later check that
    // it is gone its meaning.
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(request.DownloadProgress(), 0.0f);
    EXPECT_LT(request.DownloadProgress(), 1.0f);
    request.Abort();
    // No frame is stepped after Abort(): the done state, the error and the removal of the file
    // must all be in place when it returns.
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Error(), WebError::Aborted);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
}

TEST_F(WebRequests, FailedDownloadDeletesTheFile) {
    const std::string file = CacheFile("missing.apk");
    WebRequest request = WebRequest::GetToFile(loopback.Url("/missing"), file);
    request.Send();
    StepUntilDone(request);
    EXPECT_EQ(request.Error(), WebError::ProtocolError);
    EXPECT_FALSE(std::filesystem::exists(file));

    WebRequest unwritable = WebRequest::GetToFile(loopback.Url("/text"), CacheFile("no/such/folder/x.apk"));
    unwritable.Send();
    // Checked without stepping a frame: the missing folders are not created, and the failure to
    // open the file is known as soon as Send() returns.
    EXPECT_EQ(unwritable.Error(), WebError::DataProcessingError);
}

TEST_F(WebRequests, StoppingTheAwaitingRoutineReleasesTheRequestAndItsFile) {
    Prober& prober = app.GetScene().CreateGameObject("updater").AddComponent<Prober>();
    bool finished = false;
    // The flag is moved to a local because the component holding the default one is destroyed
    // before the last check.
    prober.finished = &finished;
    app.Step(0.0);
    const std::string file = CacheFile("abandoned.apk");
    prober.StartRoutine(prober.Download(loopback.Url("/stall"), file));
    // StartRoutine() runs the coroutine up to its first suspension, so the request is active
    // before any frame is stepped.
    EXPECT_EQ(WebRequest::ActiveCount(), 1u);
    // At least 40 ms of wall time, to let the transfer get under way before its owner goes.
    for (int i = 0; i < 20; ++i) {
        app.Step(1.0 / 60.0);
        std::this_thread::sleep_for(2ms);
    }
    prober.GetGameObject().Destroy();
    // The frame lets the destruction take effect: the component goes, its suspended routine with
    // it, then the request inside the routine, and finally the partial file.
    app.Step(1.0 / 60.0);
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(finished);
}

TEST_F(WebRequests, AStalledDownloadEndsAfterItsStallLimitAndLeavesNoFile) {
    const std::string file = CacheFile("stalled.apk");
    WebRequest request = WebRequest::GetToFile(loopback.Url("/stall"), file);
    // Far shorter than the 3 s or so for which /stall holds the connection, so the client's limit
    // acts before the server breaks off.
    request.SetStallLimit(300ms);
    EXPECT_EQ(request.StallLimit(), 300ms);
    request.Send();
    request.SetStallLimit(0ms);  // too late: the transfer keeps the limit it started with
    StepUntilDone(request);
    ASSERT_TRUE(request.IsDone()) << "the server never ends the body: only the stall limit can";
    EXPECT_EQ(request.Error(), WebError::Timeout) << request.ErrorMessage();
    // The text carries the 300 ms set before Send(), which also shows that the later change to 0
    // had no effect.
    EXPECT_EQ(request.ErrorMessage(), "Aucune donnee recue depuis 300 ms");
    EXPECT_EQ(request.DownloadedBytes(), 256 * 1024) << "the bytes sent before the stall arrived";
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);

    // A steady transfer longer than the limit is not a stall.
    WebRequest steady = WebRequest::GetToFile(loopback.Url("/big?bytes=" + std::to_string(8 * 1024 * 1024)), file);
    // The limit measures time without data and not the whole transfer, so 8 MiB arriving steadily
    // may take longer than 300 ms.
    steady.SetStallLimit(300ms);
    steady.Send();
    StepUntilDone(steady);
    EXPECT_TRUE(steady.Succeeded()) << steady.ErrorMessage();
}

TEST_F(WebRequests, ABodyPastItsLimitIsStoppedWithOrWithoutAnAnnouncedLength) {
    // 1 MiB, the 1048576 quoted in the error message below. The limit is inclusive: a body of
    // exactly this size fits and one byte more does not.
    const std::int64_t limit = 1024 * 1024;
    const struct {
        const char* route;
        std::int64_t bytes;
        bool fits;
    } cases[] = {
        {"/big", limit, true},           {"/chunked", limit, true},
        {"/big", limit + 1, false},       // refused from its announced length
        {"/chunked", limit + 1, false},   // stopped at the byte past the limit
        {"/chunked", 64 * limit, false},  // a runaway server
    };
    for (const auto& c : cases) {
        const std::string file = CacheFile("capped.apk");
        const std::string url = loopback.Url(std::string(c.route) + "?bytes=" + std::to_string(c.bytes));
        WebRequest request = WebRequest::GetToFile(url, file);
        // Set before Send(), so it already applies when the answer's headers announce a length.
        request.SetMaxBytes(limit);
        request.Send();
        StepUntilDone(request);
        ASSERT_TRUE(request.IsDone()) << url;
        if (c.fits) {
            EXPECT_TRUE(request.Succeeded()) << url << ": " << request.ErrorMessage();
            EXPECT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(file)), c.bytes) << url;
            // The cases share one path, so a file left by a successful one would break the later
            // checks that none exists.
            std::filesystem::remove(file);
        } else {
            EXPECT_EQ(request.Error(), WebError::DataProcessingError) << url << ": " << request.ErrorMessage();
            EXPECT_EQ(request.ErrorMessage(), "Reponse plus grande que la limite de 1048576 octets") << url;
            // Even when a block crosses the limit, the count must not go past it.
            EXPECT_LE(request.DownloadedBytes(), limit) << url;
            EXPECT_FALSE(std::filesystem::exists(file)) << url;
        }
    }
    // In memory too.
    WebRequest text = WebRequest::Get(loopback.Url("/chunked?bytes=5000"), 5.0);
    // The 5000 bytes come without an announced length, so the 4096 limit has to act on the data as
    // it arrives.
    text.SetMaxBytes(4096);
    text.Send();
    StepUntilDone(text);
    EXPECT_EQ(text.Error(), WebError::DataProcessingError);
}

TEST_F(WebRequests, MemoryBodiesHaveACeiling) {
    // No SetMaxBytes() here: 80 MiB has to run into the built-in ceiling for bodies kept in
    // memory, of which at most 64 MiB may remain as text.
    WebRequest request = WebRequest::Get(loopback.Url("/big?bytes=" + std::to_string(80LL * 1024 * 1024)), 20.0);
    request.Send();
    StepUntilDone(request, 20s);
    EXPECT_EQ(request.Error(), WebError::DataProcessingError);
    EXPECT_TRUE(request.Text().size() <= 64u * 1024 * 1024);
}

TEST_F(WebRequests, AnUnsentOrEmptyRequestIsHarmless) {
    WebRequest never = WebRequest::Get(loopback.Url("/text"), 5.0);
    EXPECT_FALSE(never.IsSent());
    EXPECT_FALSE(never.IsDone());
    WebRequest empty;
    // A default-constructed request counts as done but not as succeeded, so a loop waiting on
    // IsDone() ends at once, and Abort() on it does nothing harmful.
    EXPECT_TRUE(empty.IsDone());
    EXPECT_FALSE(empty.Succeeded());
    empty.Abort();
    // Moving an unsent request keeps its address and timeout, so the new object can be sent; the
    // old one is not used again.
    WebRequest moved = std::move(never);
    moved.Send();
    StepUntilDone(moved);
    EXPECT_TRUE(moved.Succeeded());
}
