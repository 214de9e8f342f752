/*
 * Checks that a message queue hands over what was posted once and in order, first on one thread,
 * then with several senders posting while the main thread drains. Each drain takes what has
 * gathered so far, so the messages of all drains together make up the full record.
 */
#include "engine/bridge/message_queue.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/text.h"

namespace atelier {
namespace {

TEST(MessageQueue, DrainReturnsEverythingInPostOrderOnce) {
    MessageQueue queue;
    queue.post({"TellmaroCMS", "onCMSReady", "1"});
    queue.post({"TellmaroCMS", "TurnOffUserInteraction", std::nullopt});
    queue.post({"GetJarReciverManager", "ReciveJar", "50"});

    std::vector<NativeMessage> drained = queue.drain();
    ASSERT_EQ(drained.size(), 3u);
    EXPECT_EQ(drained[0].method, "onCMSReady");
    EXPECT_EQ(drained[0].text, "1");
    EXPECT_EQ(drained[1].method, "TurnOffUserInteraction");
    // A message without text stays distinct from one with an empty text.
    EXPECT_FALSE(drained[1].text.has_value());
    EXPECT_EQ(drained[2].object, "GetJarReciverManager");
    EXPECT_EQ(drained[2].text, "50");
    EXPECT_TRUE(queue.drain().empty());
}

TEST(MessageQueue, PostsFromManyThreadsAllArriveInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    MessageQueue queue;
    std::vector<NativeMessage> received;
    {
        // A jthread joins when destroyed, so leaving this scope waits for all senders. Only then
        // can the drain below be sure to collect the rest.
        std::vector<std::jthread> senders;
        for (int t = 0; t < kThreads; ++t) {
            senders.emplace_back([&queue, t] {
                for (int i = 0; i < kPerThread; ++i)
                    queue.post({str("sender", t), "ReciveJar", toText(i)});
            });
        }
        // The main thread drains while the others are still posting, as the frame loop would.
        for (int frame = 0; frame < 50; ++frame) {
            for (NativeMessage& message : queue.drain())
                received.push_back(std::move(message));
            std::this_thread::yield();
        }
    }
    for (NativeMessage& message : queue.drain())
        received.push_back(std::move(message));

    ASSERT_EQ(received.size(), std::size_t{kThreads * kPerThread});
    // Holds the number expected next from each sender. Senders may interleave freely, but each
    // one's own numbers must run from 0 to 1999.
    std::vector<int> next(kThreads, 0);
    for (const NativeMessage& message : received) {
        // The prefix has six letters, so "sender3" gives 3; text that is no number gives -1 and
        // stops the test before it is used as an index.
        int sender = parseInt(message.object.substr(6)).value_or(-1);
        ASSERT_GE(sender, 0);
        ASSERT_LT(sender, kThreads);
        EXPECT_EQ(message.text, toText(next[sender]));
        ++next[sender];
    }
}

}  // namespace
}  // namespace atelier
