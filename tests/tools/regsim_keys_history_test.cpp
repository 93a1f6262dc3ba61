// The simulated register's direct PLU keys and history, through its handler:
// what it sends for each frame of the PC.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "regsim/directkeys.h"
#include "regsim/history.h"

namespace corvadet::regsim {
namespace {

using Bodies = std::vector<std::string>;

// The bodies of the frames the register sends in reply to the PC's frame `body`.
Bodies Reply(const Handler& handler, const std::string& body) {
    // Only frame bodies are returned, so an empty result means that no frame follows; a bare
    // acknowledgement would not show here.
    Received r;
    r.kind = EventKind::kFrame;
    r.frame.body = body;
    Bodies bodies;
    for (const OutFrame& f : handler(r).frames) bodies.push_back(f.body);
    return bodies;
}

TEST(RegsimDirectKeys, ReadsItsKeysAndTakesBothPassesOfASend) {
    DirectKeys keys;
    // Each pair is key number, then code. Key 5 is given last but delivered first, and its record
    // turns the pair round: "777:5:".
    keys.SetKeys({{9, "888"}, {5, "777"}});
    const Handler h = keys.Wrap();

    EXPECT_EQ(Reply(h, "0;*2;+4;&l;#H;*3;"), (Bodies{"C23:0001:01:777:5:", "C23:0001:01:888:9:", "C23:ZZZZ:ZZ:*"}));

    // The clearing pass frees the keys holding the codes, the second assigns.
    EXPECT_EQ(Reply(h, "0;*2;+4;*i;*3;"), Bodies{"B71"});
    // With nothing after the colon the code gets no key, so 777 leaves key 5; the register then
    // asks for the next record with B71.
    EXPECT_EQ(Reply(h, "777:"), Bodies{"B71"});
    EXPECT_EQ(Reply(h, "888:"), Bodies{"B71"});
    // The "*" ends the pass and draws no further B71, so the assigning pass has to open with a
    // command of its own.
    EXPECT_EQ(Reply(h, "*"), Bodies{});
    EXPECT_TRUE(keys.Keys().empty());
    EXPECT_EQ(Reply(h, "0;*2;+4;*i;*3;"), Bodies{"B71"});
    EXPECT_EQ(Reply(h, "123:1"), Bodies{"B71"});
    EXPECT_EQ(Reply(h, "456:250"), Bodies{"B71"});
    EXPECT_EQ(Reply(h, "*"), Bodies{});
    EXPECT_EQ(keys.Keys(), (std::map<int, std::string>{{1, "123"}, {250, "456"}}));
    // The answers of both passes pile up in one list, end marks included.
    EXPECT_EQ(keys.Answers(), (Bodies{"777:", "888:", "*", "123:1", "456:250", "*"}));
    EXPECT_EQ(Reply(h, "0;*2;+4;&l;#H;*3;"), (Bodies{"C23:0001:01:123:1:", "C23:0001:01:456:250:", "C23:ZZZZ:ZZ:*"}));
}

TEST(RegsimDirectKeys, AGoneSilentRegisterOnlyAcknowledgesLaterSends) {
    DirectKeys keys;
    keys.SetKeys({{1, "5"}});
    keys.AnswerReads(false);
    // One send is still answered: the first "*i" command below draws B71, the same command after
    // it draws nothing.
    keys.AnswerSends(1);
    int passedOn = 0;
    const Handler h = keys.Wrap([&](const Received&) {
        ++passedOn;
        return Reaction{};
    });
    EXPECT_EQ(Reply(h, "0;*2;+4;&l;#H;*3;"), Bodies{});
    EXPECT_EQ(Reply(h, "0;*2;+4;*i;*3;"), Bodies{"B71"});
    EXPECT_EQ(Reply(h, "*"), Bodies{});
    EXPECT_EQ(Reply(h, "0;*2;+4;*i;*3;"), Bodies{});
    // Unanswered reads and sends still count as the handler's own and never reach the next one.
    EXPECT_EQ(passedOn, 0);
    EXPECT_EQ(Reply(h, "0;+3;"), Bodies{});
    EXPECT_EQ(passedOn, 1) << "what is not its own goes on to the next handler";
}

TEST(RegsimHistory, DeliversTheLinesAfterTheKeysItIsGiven) {
    History history;
    // The first value of a line becomes the number after "C" in its frame; the next two are the
    // key a read starts from.
    history.SetLines({{"00", "0001", "01", "a:"}, {"01", "0001", "02", "b:"}, {"00", "0002", "01", "c:"}});
    const Handler h = history.Wrap();

    EXPECT_EQ(Reply(h, "0;*2;#P;#H;*3;"), Bodies{"B90"});
    // Delivery starts behind the given key: 0001:01 and 0001:02 are skipped, which leaves 0002:01
    // and the end frame.
    EXPECT_EQ(Reply(h, "0001:02;#H;"), (Bodies{"C00:0002:01:c:", "C00:ZZZZ:ZZ:*"}));
    EXPECT_EQ(Reply(h, "0;*2;#P;#H;*3;"), Bodies{"B90"});
    // A start key of X's skips nothing, so all three lines come, in the order they were set.
    EXPECT_EQ(Reply(h, "XXXX:XX;#H;"),
              (Bodies{"C00:0001:01:a:", "C01:0001:02:b:", "C00:0002:01:c:", "C00:ZZZZ:ZZ:*"}));
    EXPECT_EQ(history.StartAnswers(), (Bodies{"0001:02;#H;", "XXXX:XX;#H;"}));
}

}  // namespace
}  // namespace corvadet::regsim
