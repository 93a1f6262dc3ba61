// The register's side of a bulk stream against frames written out by hand.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "regsim/bulkstream.h"
#include "regsim/simulator.h"
#include "regsim/wire.h"
#include "tools/regsim_line.h"

namespace corvadet::regsim {
namespace {

// The fast PLU command for one record, both sequence numbers 0:
// EOT, 62 (22 + 40), 32, 32, "0;*1;+4;#z1;*3;", STX, XOR check, ETX.
const std::string kCommand = Bytes({4, 62, 32, 32}) + "0;*1;+4;#z1;*3;" + Bytes({2, 110, 3});
// The record "ITEM 688" as a bulk frame: EOT, 53 (13 + 40), the data, STX,
// check, ETX. Its SUM and its XOR check are both 88, so the same bytes read as
// a command frame with sequence bytes "IT" and body "EM 688" as well.
const std::string kRecord = Bytes({4, 53}) + "ITEM 688" + Bytes({2, 88, 3});

TEST_F(RegsimLine, AFrameThatFitsBothChecksumsIsARecordOnlyWhileTheStreamRuns) {
    Begin();
    BulkStream bulk;
    sim_->SetHandler(bulk.Wrap());

    EXPECT_EQ(Exchange(kRecord).answer, Answer::kAck) << "no stream yet: a command frame";
    EXPECT_EQ(Exchange(kCommand).answer, Answer::kAck);
    EXPECT_EQ(Exchange(kRecord).answer, Answer::kNone) << "a record of the stream goes unanswered";
    EXPECT_EQ(bulk.Records(0), std::vector<std::string>{"ITEM 688"});
}

}  // namespace
}  // namespace corvadet::regsim
