// The send queue's replacement rule on its own, with no port: which frames
// wait, in which order, after a series of hand-overs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/SendQueue.h"
#include "support_QueueFrames.h"

namespace {

using namespace QueueFrames;

// Bytes that are not a whole frame have no target and never replace.
const BSTM partA{0x10, 0x02, 0x00, 0x01};
// Differs from partA only in its last byte, so two unlike partial frames sit next to two alike
// ones.
const BSTM partB{0x10, 0x02, 0x00, 0x02};

// One operation on the queue, run in order by the test. `frame` stays empty for Take and Clear.
struct Step {
    enum Op { Add, Append, Take, Clear } op;
    BSTM frame; // for Add and Append
};

// These helpers let each table row read as a script of operations.
Step Add(const BSTM& f) { return {Step::Add, f}; }
Step Append(const BSTM& f) { return {Step::Append, f}; }
Step Take() { return {Step::Take, {}}; }
Step Clear() { return {Step::Clear, {}}; }

// One scenario: the steps to run, the frames the Take steps returned, and the frames left waiting
// at the end.
struct QueueCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<BSTM> taken;  // what the Take steps returned
    std::vector<BSTM> waiting; // what waits at the end, oldest first
};

class SendQueueSteps : public testing::TestWithParam<QueueCase> {};

TEST_P(SendQueueSteps, LeavesTheseFramesWaiting)
{
    const QueueCase& c = GetParam();
    // A fresh queue per case, so no replaceable frame carries over from another case.
    SendQueue queue;
    std::vector<BSTM> taken;
    for (const Step& s : c.steps) {
        switch (s.op) {
        case Step::Add:
            // Per the table, a frame added this way may replace the one replaceable frame and then
            // becomes the replaceable frame itself.
            queue.Add(s.frame, false);
            break;
        case Step::Append:
            // Per the table, an appended frame neither replaces a frame nor can be replaced, and
            // the replaceable frame stays replaceable after it.
            queue.Add(s.frame, true);
            break;
        case Step::Take:
            // A Take on an empty queue adds nothing to `taken`, so the expected list holds only
            // frames actually returned.
            if (std::optional<BSTM> f = queue.TakeFront())
                taken.push_back(*f);
            break;
        case Step::Clear:
            queue.Clear();
            break;
        }
    }
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(queue.Frames(), c.waiting);
    // Empty must agree with Frames, so a queue that lists nothing must also report itself empty.
    EXPECT_EQ(queue.Empty(), c.waiting.empty());
}

// Per these rows, only the last frame added with Add can be replaced, and only while it still
// waits. Taking it out or clearing the queue ends that. It is replaced only by an Add frame with
// the same code and the same channel, band, selector or index. The replacement keeps the old
// frame's place, so gain00b waits ahead of reverbA. Any other Add frame is queued behind and
// becomes the replaceable one.
INSTANTIATE_TEST_SUITE_P(
    Handovers, SendQueueSteps,
    testing::Values(
        QueueCase{"DraggedSliderLeavesItsLastFrame", {Add(gain00a), Add(gain00b), Add(gain00c)}, {}, {gain00c}},
        QueueCase{"AppendedFramesAreNeverReplaced", {Append(xover0a), Add(xover0b)}, {}, {xover0a, xover0b}},
        QueueCase{"AnotherCodeInBetween", {Add(gain00a), Add(mute00), Add(gain00b)}, {}, {gain00a, mute00, gain00b}},
        QueueCase{"AnotherChannelsEditIsKept", {Add(gain00a), Add(gain01)}, {}, {gain00a, gain01}},
        QueueCase{"AnotherBandsEditIsKept", {Add(peq3a), Add(peq4)}, {}, {peq3a, peq4}},
        QueueCase{"TheSameBandIsReplaced", {Add(peq3a), Add(peq3b)}, {}, {peq3b}},
        QueueCase{"AnotherBbeSelectorIsKept", {Add(xover0a), Add(xover1)}, {}, {xover0a, xover1}},
        QueueCase{"TheSameBbeSelectorIsReplaced", {Add(xover0a), Add(xover0b)}, {}, {xover0b}},
        QueueCase{"AnotherPolarityIndexIsKept", {Add(polarity0), Add(polarity3)}, {}, {polarity0, polarity3}},
        QueueCase{"ACommandWithoutSelectorIsReplaced", {Add(reverbA), Add(reverbB)}, {}, {reverbB}},
        QueueCase{"OnlyTheLastQueuedFrameIsReplaceable", {Add(gain00a), Add(gain01), Add(gain00b)}, {},
                  {gain00a, gain01, gain00b}},
        QueueCase{"AnAppendedFrameLeavesTheReplaceableOne", {Add(gain00a), Append(reverbA), Add(gain00b)}, {},
                  {gain00b, reverbA}},
        QueueCase{"AnAppendedFrameNeverReplaces", {Add(gain00a), Append(gain00b)}, {}, {gain00a, gain00b}},
        QueueCase{"AFrameTakenOutIsNoLongerReplaced", {Add(gain00a), Take(), Add(gain00b)}, {gain00a}, {gain00b}},
        QueueCase{"TakingAnotherFrameKeepsTheReplaceableOne", {Append(reverbA), Add(gain00a), Take(), Add(gain00b)},
                  {reverbA}, {gain00b}},
        QueueCase{"FramesAreTakenOldestFirst", {Add(gain00a), Append(mute00), Add(gain01), Take(), Take()},
                  {gain00a, mute00}, {gain01}},
        QueueCase{"TakingFromAnEmptyQueueGivesNothing", {Take(), Add(gain00a)}, {}, {gain00a}},
        QueueCase{"BytesThatAreNotAFrameNeverReplace", {Add(partA), Add(partA), Add(partB)}, {},
                  {partA, partA, partB}},
        QueueCase{"ClearForgetsTheReplaceableFrame", {Add(gain00a), Clear(), Add(gain00b), Add(gain00c)}, {},
                  {gain00c}}),
    [](const testing::TestParamInfo<QueueCase>& info) { return std::string(info.param.name); });

} // namespace
