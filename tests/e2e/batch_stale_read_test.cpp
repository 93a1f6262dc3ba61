// Unattended PLU reads on a register that is still delivering the read of a
// job killed halfway: the next job greets it while the rest of that read
// comes in. What a register says before it took the job's own command is
// acknowledged and dropped, so PLU.txt and Offerte.txt are replaced only by the
// delivery of the job's own read, whole, or not at all.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "e2e/batch_fixture.h"
#include "regsim/exchange.h"
#include "regsim/greeting.h"

namespace corvadet {
namespace batch_stale_read_test {

using test::BatchRunTest;
using test::ReadFile;
using test::WriteFile;
using regsim::TableExchange;
using regsim::TokenKind;

constexpr int kItems = 40;
constexpr int kOffers = 5;

// Item n as the register delivers it: code n, price 10 n, department 1,
// "ITEM n", field G 1, field H 3.
std::string DeliveredItem(int n) {
    return std::to_string(n) + ":" + std::to_string(10 * n) + ":1:ITEM " + std::to_string(n) + ":0:0:0:1:3:";
}
// Offer n: code 99999999 and n in four digits, price 100, department 1, G 9.
std::string OfferCode(int n) {
    const std::string digits = std::to_string(n);
    return "99999999" + std::string(4 - digits.size(), '0') + digits;
}
std::string DeliveredOffer(int n) { return OfferCode(n) + ":100:1:OFFER " + std::to_string(n) + ":0:0:0:9:0:"; }

std::string Padded(const std::string& text, std::size_t width, char fill, bool left) {
    if (text.size() >= width) return text;
    const std::string pad(width - text.size(), fill);
    return left ? pad + text : text + pad;
}

// The 89-byte record of a register without the extension: code 13, price 9,
// department 3, description 30, D 4, E 5, F 9, G 1, H 3, Ea and Eb "0    ".
std::string StoredItem(int n) {
    return Padded(std::to_string(n), 13, ' ', true) + Padded(std::to_string(10 * n), 9, '0', true) + "001" +
           Padded("ITEM " + std::to_string(n), 30, ' ', false) + "0000" "00000" "000000000" "1" "003" "0    " "0    \r\n";
}
std::string StoredOffer(int n) {
    return " " + OfferCode(n) + "000000100" "001" + Padded("OFFER " + std::to_string(n), 30, ' ', false) +
           "0000" "00000" "000000000" "9" "000" "0    " "0    \r\n";
}

std::string WholeItems() {
    std::string file;
    for (int n = 1; n <= kItems; ++n) file += StoredItem(n);
    return file;
}
std::string WholeOffers() {
    std::string file;
    for (int n = 1; n <= kOffers; ++n) file += StoredOffer(n);
    return file;
}

const std::string kOldItems = StoredItem(7000) + StoredItem(7001);
const std::string kOldOffers = StoredOffer(99);

std::vector<std::string> WholeDelivery() {
    std::vector<std::string> lines;
    for (int n = 1; n <= kItems; ++n) lines.push_back(DeliveredItem(n));
    for (int n = 1; n <= kOffers; ++n) lines.push_back(DeliveredOffer(n));
    return lines;
}

// The last frames of an earlier PLU delivery: two items, an offer, the end.
std::vector<regsim::OutFrame> TailOfAnEarlierDelivery() {
    std::vector<regsim::OutFrame> tail;
    for (const std::string& data : {DeliveredItem(7002), DeliveredItem(7003), DeliveredOffer(98)})
        tail.emplace_back(regsim::DataBody('C', "08", "0001", "01", data));
    tail.emplace_back(regsim::DataBody('C', "08", "ZZZZ", "ZZ", "*"));
    return tail;
}

bool Carries(const regsim::Received& r, std::string_view token) {
    return r.kind == regsim::EventKind::kFrame && r.frame.body.find(token) != std::string::npos;
}

class BatchStaleReadTest : public BatchRunTest {
protected:
    // One register on a direct line delivering `lines` for "&M" (by default
    // kItems items and kOffers offers); while `deliverRead` is false it takes
    // "&M" and delivers nothing. `amidSettings` go out amid its answer to the
    // PLU settings read "&z", after its data line and before its end: the
    // settings command is still running when they come.
    void StartRegister(const std::vector<std::string>& lines = WholeDelivery(),
                       std::vector<regsim::OutFrame> amidSettings = {}, const std::string& target = "") {
        exchange_.Map("&z", TokenKind::kRead, "78");
        exchange_.Map("&M", TokenKind::kRead, "08");
        exchange_.SetTableData("78", {"0:13:0:"});
        exchange_.SetTableData("08", lines);
        regsim::Handler exchange = exchange_.Wrap();
        StartLine(LineOptions(), [exchange, deliver = deliverRead_, amidSettings](const regsim::Received& r) {
            if (!*deliver && Carries(r, "&M")) return regsim::Reaction{};
            regsim::Reaction reaction = exchange(r);
            if (Carries(r, "&z") && !reaction.frames.empty())
                reaction.frames.insert(reaction.frames.end() - 1, amidSettings.begin(), amidSettings.end());
            return reaction;
        });
        AddRegister(0);
        WriteFile(Folder(0) / "PLU.txt", kOldItems);
        WriteFile(Folder(0) / "Offerte.txt", kOldOffers);
        WriteBatch({{"&M1:999999999999", target}});
    }

    // A job killed once it has acknowledged `records` records of its read:
    // the register goes on with the rest, unacknowledged.
    void KillJobInTheMiddleOfItsRead(int records) {
        const pid_t program = StartProgram(JobLine());
        ASSERT_GT(program, 0);
        const int acked = KillOnceAcknowledged(program, "&M", records);
        EXPECT_NE(AwaitProgram(program), 0) << "killed";
        ASSERT_GE(acked, records) << ReadFile(RunDir() / "serial.log");
        EXPECT_EQ(ReadFile(Folder(0) / "PLU.txt"), kOldItems) << "a read cut short replaces nothing";
        EXPECT_EQ(ReadFile(Folder(0) / "Offerte.txt"), kOldOffers);
    }

    // The acknowledgements the register got before the job's own "&M" command.
    std::size_t AcksBeforeTheRead(std::size_t from) const {
        const std::vector<regsim::Received> log = sim_->ReceivedLog();
        std::size_t acks = 0;
        for (std::size_t i = from; i < log.size(); ++i) {
            if (log[i].kind == regsim::EventKind::kFrame && log[i].frame.body.find("&M") != std::string::npos) break;
            if (log[i].kind == regsim::EventKind::kAck) ++acks;
        }
        return acks;
    }

    TableExchange exchange_;
    std::shared_ptr<std::atomic<bool>> deliverRead_ = std::make_shared<std::atomic<bool>>(true);
};

// The next job greets while the rest of the killed job's read comes in: those
// records are acknowledged and dropped, and the job's own read replaces both
// tables whole.
TEST_F(BatchStaleReadTest, TheRestOfAKilledJobsReadNeverBecomesTheNextJobsTables) {
    ASSERT_NO_FATAL_FAILURE(StartRegister());
    ASSERT_NO_FATAL_FAILURE(KillJobInTheMiddleOfItsRead(10));
    const std::size_t secondJob = sim_->ReceivedLog().size();

    EXPECT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    EXPECT_TRUE(LoggedCodes().empty()) << ReadFile(ErrLog());
    EXPECT_GE(AcksBeforeTheRead(secondJob), 30u) << "the rest of the earlier read came during the greeting";
    EXPECT_EQ(ReadFile(Folder(0) / "PLU.txt"), WholeItems());
    EXPECT_EQ(ReadFile(Folder(0) / "Offerte.txt"), WholeOffers());
}

// The same, but the register does not deliver the second job's read: the
// tables stay as they were, the job fails with 011 naming its request, and
// a later good read replaces them whole.
TEST_F(BatchStaleReadTest, AReadThatNeverCameKeepsTheTablesUntilAGoodOne) {
    ASSERT_NO_FATAL_FAILURE(StartRegister());
    ASSERT_NO_FATAL_FAILURE(KillJobInTheMiddleOfItsRead(10));
    *deliverRead_ = false;

    EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
    EXPECT_EQ(LoggedCodes(), std::vector<std::string>{"[011]"});
    EXPECT_NE(ReadFile(ErrLog()).find("<&M1:999999999999|>"), std::string::npos) << ReadFile(ErrLog());
    EXPECT_NE(err_.find("register 1: request &M1:999999999999: no answer for 20.0 s"),
              std::string::npos)
        << err_;
    EXPECT_EQ(ReadFile(Folder(0) / "PLU.txt"), kOldItems);
    EXPECT_EQ(ReadFile(Folder(0) / "Offerte.txt"), kOldOffers);

    *deliverRead_ = true;
    std::filesystem::remove(ErrLog());
    EXPECT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    EXPECT_EQ(ReadFile(Folder(0) / "PLU.txt"), WholeItems());
    EXPECT_EQ(ReadFile(Folder(0) / "Offerte.txt"), WholeOffers());
}

// The register answers the settings read with its data line and then the
// rest of an earlier PLU delivery, end included, before the read's own
// command: those frames are acknowledged and dropped, and the read's own
// delivery replaces both tables.
TEST_F(BatchStaleReadTest, PLUFramesUnderTheSettingsReadNeverBecomeTheTables) {
    ASSERT_NO_FATAL_FAILURE(StartRegister(WholeDelivery(), TailOfAnEarlierDelivery()));

    EXPECT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    EXPECT_TRUE(LoggedCodes().empty()) << ReadFile(ErrLog());
    EXPECT_EQ(ReadFile(Folder(0) / "PLU.txt"), WholeItems());
    EXPECT_EQ(ReadFile(Folder(0) / "Offerte.txt"), WholeOffers());
}

// A register emptied of its items delivers none: the whole empty delivery
// empties PLU.txt and goes to the target as any delivery of items does;
// Offerte.txt is kept, as whenever no offer comes.
TEST_F(BatchStaleReadTest, AWholeDeliveryOfNoItemEmptiesPLUAndItsTarget) {
    const std::filesystem::path target = Root() / "plu-tonight.txt";
    ASSERT_NO_FATAL_FAILURE(StartRegister({}, {}, target.string()));
    WriteFile(target, kOldItems);

    EXPECT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    EXPECT_TRUE(LoggedCodes().empty()) << ReadFile(ErrLog());
    EXPECT_EQ(ReadFile(Folder(0) / "PLU.txt"), "");
    EXPECT_TRUE(std::filesystem::exists(Folder(0) / "PLU.txt"));
    EXPECT_EQ(ReadFile(target), "");
    EXPECT_EQ(ReadFile(Folder(0) / "Offerte.txt"), kOldOffers);
}

// A whole delivery of a read of offers alone replaces Offerte.txt and its
// target even when it holds no offer (a register whose offers were deleted),
// and leaves PLU.txt alone; a read of items keeps Offerte.txt whenever no
// offer comes.
TEST_F(BatchStaleReadTest, AWholeDeliveryOfNoOfferEmptiesOffersOnlyForAnOffersRead) {
    const std::vector<std::string> items = {DeliveredItem(1), DeliveredItem(2)};
    const struct {
        std::string request;
        std::vector<std::string> delivery;
        std::string plu;
        std::string offers;
        std::string target;
    } cases[] = {
        {"&M999999990001:999999999999", {}, kOldItems, "", ""},
        {"&M999999990001:999999999999", {DeliveredOffer(3)}, kOldItems, StoredOffer(3), StoredOffer(3)},
        // Items and offers in one range: the target gets the items, then
        // the offers only when some come.
        {"&M1:999999999999", items, StoredItem(1) + StoredItem(2), kOldOffers, StoredItem(1) + StoredItem(2)},
        // Its last code is no offer's of the same length: it may hold items.
        {"&M999999990001:9999999999999", {}, kOldItems, kOldOffers, "yesterday\r\n"},
    };
    ASSERT_NO_FATAL_FAILURE(StartRegister());
    const std::filesystem::path target = Root() / "tonight.txt";
    for (const auto& c : cases) {
        exchange_.SetTableData("08", c.delivery);
        WriteFile(Folder(0) / "PLU.txt", kOldItems);
        WriteFile(Folder(0) / "Offerte.txt", kOldOffers);
        WriteFile(target, "yesterday\r\n");
        WriteBatch({{c.request, target.string()}});

        EXPECT_EQ(RunProgram(JobLine()), 0) << c.request << ": " << err_ << ReadFile(ErrLog());
        EXPECT_EQ(ReadFile(Folder(0) / "PLU.txt"), c.plu) << c.request;
        EXPECT_EQ(ReadFile(Folder(0) / "Offerte.txt"), c.offers) << c.request;
        EXPECT_TRUE(std::filesystem::exists(Folder(0) / "Offerte.txt")) << c.request;
        EXPECT_EQ(ReadFile(target), c.target) << c.request;
    }
}

}  // namespace batch_stale_read_test
}  // namespace corvadet
