/*
 * Tests fetching by file and http URL and probing web addresses, with temporary files and local
 * servers in place of a network. UrlFetch and UrlProbe work in the background after start, and a
 * test waits or polls isDone before it reads the outcome, while probeUrl hands its answer straight
 * back to the caller. The loopback server plays back a prepared list of replies in order, and the
 * silent listener leaves requests unanswered to provoke timeouts.
 */
#include "engine/io/url_fetch.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/io/files.h"
#include "support/loopback_server.h"
#include "support/temp_dir.h"

namespace atelier {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::LoopbackServer;

std::string fileUrl(const std::filesystem::path& path) {
    return "file://" + path.string();
}

TEST(IsUrl, TellsUrlsFromPaths) {
    EXPECT_TRUE(isUrl("jar:file:///data/app/base.apk!/assets/XML/Models.xml"));
    EXPECT_TRUE(isUrl("http://127.0.0.1/x"));
    EXPECT_FALSE(isUrl("/home/player/assets/StreamingAssets/XML/Models.xml"));
    // A drive letter with a colon looks like a scheme but must still count as a path.
    EXPECT_FALSE(isUrl("C:/data"));
}

TEST(UrlFetch, ReadsALocalFileByUrl) {
    testing::TempDir temp("atelier-fetch");
    // The zero byte and the two-byte UTF-8 character show that the content is neither cut short
    // nor converted.
    const std::vector<std::uint8_t> content = {'<', 'x', '>', 0, 0xC3, 0xA9, '\n'};
    ASSERT_TRUE(files::writeBytes(temp / "Models.xml", content));

    auto fetch = UrlFetch::start(fileUrl(temp / "Models.xml"));
    fetch->wait();

    ASSERT_TRUE(fetch->isDone());
    EXPECT_TRUE(fetch->succeeded()) << fetch->error();
    EXPECT_EQ(fetch->bytes(), content);
    EXPECT_EQ(fetch->text(), std::string(content.begin(), content.end()));
    EXPECT_EQ(fetch->error(), "");
}

TEST(UrlFetch, MissingFileFailsWithAReason) {
    testing::TempDir temp("atelier-fetch");
    auto fetch = UrlFetch::start(fileUrl(temp / "absent.xml"));
    fetch->wait();
    EXPECT_TRUE(fetch->isDone());
    EXPECT_FALSE(fetch->succeeded());
    // Only the presence of a reason is checked, not its wording.
    EXPECT_NE(fetch->error(), "");
    EXPECT_TRUE(fetch->bytes().empty());
}

TEST(UrlFetch, PollingSeesTheFetchFinish) {
    testing::TempDir temp("atelier-fetch");
    ASSERT_TRUE(files::writeText(temp / "a.txt", "polled"));
    auto fetch = UrlFetch::start(fileUrl(temp / "a.txt"));
    // The frame loop's way of waiting; bounded so that a lost completion fails instead of hanging.
    for (int frame = 0; frame < 10000 && !fetch->isDone(); ++frame)
        std::this_thread::sleep_for(1ms);
    // Stops the test here if the loop ran out of its 10000 rounds, so the text is read only from a
    // finished fetch.
    ASSERT_TRUE(fetch->isDone());
    EXPECT_EQ(fetch->text(), "polled");
}

TEST(UrlFetch, ReadsOverHttpAndFailsOnErrorStatus) {
    LoopbackServer server({{200, "<items/>"}, {404, "not here"}});

    // Each fetch is waited for before the next one starts. Side by side, the two requests could
    // arrive in either order and swap the 200 and 404 replies.
    auto found = UrlFetch::start(server.url("/XML/FinishSingleApp1.xml"));
    found->wait();
    auto missing = UrlFetch::start(server.url("/XML/absent.xml"));
    missing->wait();

    EXPECT_TRUE(found->succeeded()) << found->error();
    EXPECT_EQ(found->text(), "<items/>");
    EXPECT_FALSE(missing->succeeded());
    EXPECT_NE(missing->error().find("404"), std::string::npos) << missing->error();
    // The body of the 404 reply, "not here", is not handed out, so an error page cannot be
    // mistaken for content.
    EXPECT_TRUE(missing->text().empty());
    EXPECT_EQ(server.requestLines(), (std::vector<std::string>{"GET /XML/FinishSingleApp1.xml HTTP/1.1",
                                                               "GET /XML/absent.xml HTTP/1.1"}));
}

TEST(UrlFetch, UnansweredRequestTimesOut) {
    testing::SilentListener listener;
    // No answer ever comes, so only the 300 ms limit can end this fetch.
    auto fetch = UrlFetch::start("http://127.0.0.1:" + std::to_string(listener.port()) + "/", 300ms);
    fetch->wait();
    EXPECT_FALSE(fetch->succeeded());
    EXPECT_NE(fetch->error().find("timed out"), std::string::npos) << fetch->error();
}

TEST(UrlFetch, DroppingAFetchBeforeItEndsIsSafe) {
    testing::SilentListener listener;
    // The handle is dropped while the request is still open, so the worker must not depend on the
    // caller keeping it.
    UrlFetch::start("http://127.0.0.1:" + std::to_string(listener.port()) + "/", 300ms).reset();
    // The dropped worker is still waiting on the listener while a new fetch runs next to it.
    testing::TempDir temp("atelier-fetch");
    ASSERT_TRUE(files::writeText(temp / "b.txt", "after"));
    auto fetch = UrlFetch::start(fileUrl(temp / "b.txt"));
    fetch->wait();
    EXPECT_EQ(fetch->text(), "after");
}

TEST(ProbeUrl, TrueOnlyForStatusesBelow400) {
    struct Case {
        int status;
        bool reachable;
    };
    const Case cases[] = {{200, true}, {204, true}, {404, false}, {503, false}};
    // One reply for each case in case order; the probes below run in the same order, so each meets
    // its own status.
    std::vector<LoopbackServer::Reply> replies;
    for (const Case& c : cases)
        replies.push_back({c.status, "body"});
    LoopbackServer server(replies);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(probeUrl(server.url("/generate_204"), 5s), c.reachable);
    }
    EXPECT_EQ(server.requestLines().front(), "HEAD /generate_204 HTTP/1.1");
}

TEST(ProbeUrl, OnlyHttpAndHttpsAddressesAreProbed) {
    testing::TempDir temp("atelier-probe");
    ASSERT_TRUE(files::writeText(temp / "page", "ok"));
    // The file exists and could be fetched, so the refusal comes from its scheme alone.
    EXPECT_FALSE(probeUrl(fileUrl(temp / "page"), 5s));
    EXPECT_FALSE(probeUrl("ftp://127.0.0.1:" + std::to_string(testing::closedPort()) + "/", 5s));
    LoopbackServer server({{200, "ok"}});
    EXPECT_TRUE(probeUrl(server.url("/").replace(0, 4, "HTTP"), 5s));
}

TEST(UrlProbe, AnswersOnItsWorker) {
    LoopbackServer server({{204, ""}, {503, ""}});
    // The expected answers follow the order of the prepared replies: 204 is reachable, 503 is not.
    for (bool reachable : {true, false}) {
        auto probe = UrlProbe::start(server.url("/generate_204"), 5s);
        while (!probe->isDone())
            std::this_thread::sleep_for(1ms);
        EXPECT_EQ(probe->reachable(), reachable);
    }
}

TEST(ProbeUrl, ClosedPortFailsWithoutWaitingForTheTimeout) {
    // The steady clock is not moved by changes to the system time, so the measured span can be
    // relied on.
    auto started = Clock::now();
    EXPECT_FALSE(probeUrl("http://127.0.0.1:" + std::to_string(testing::closedPort()) + "/", 20s));
    // A refused connection is an answer: the probe must not sit out its 20 s timeout.
    EXPECT_LT(Clock::now() - started, 10s);
}

TEST(ProbeUrl, SilentServerTimesOut) {
    testing::SilentListener listener;
    auto started = Clock::now();
    EXPECT_FALSE(probeUrl("http://127.0.0.1:" + std::to_string(listener.port()) + "/", 300ms));
    // Ten seconds is a wide margin over the 300 ms limit, so a slow machine does not fail the
    // test.
    EXPECT_LT(Clock::now() - started, 10s);
}

}  // namespace
}  // namespace atelier
