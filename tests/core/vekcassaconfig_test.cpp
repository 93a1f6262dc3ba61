/*
 * Tests how the register's configuration record travels between gVEKCassaConfig and the [Config]
 * section of VEKCassa.txt. ConfigLevel is first set to a model code, CreateCassaIni then writes
 * that model's defaults, ReadCassaIni loads the file into the record and WriteCassaIni puts the
 * record back. Expected files come from a table of plain defaults with the differences of single
 * models laid over it. For damaged or partial files, a generated file holds a distinct value under
 * its keys, so a value that lands in the wrong member shows.
 */
#include "core/vekcassaconfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/configlevel.h"
#include "core/globals.h"
#include "platform/profile.h"
#include "support/tempdir.h"

namespace corvadet {
namespace {

using KeyValues = std::vector<std::pair<std::string, std::string>>;

// A new VEKCassa.txt of a model without any model rule (code 102), key by key
// in file order, written from the table of defaults.
KeyValues PlainDefaults(int code) {
    // Only lngModello depends on the code. The order counts as much as the values, because the
    // finished list is compared with the file's section line by line.
    return {
        {"lngModello", std::to_string(code)},
        {"bytPiattHw", "4"}, {"bytPaese", "1"}, {"bytCliente", "4"}, {"bytEmula2215", "0"},
        {"bytNotaCredito", "1"}, {"bytCliche", "0"}, {"bytIntSconl", "36"}, {"bytFinSconl", "36"},
        {"bytPluDescl", "30"}, {"bytRepDescl", "30"}, {"bytIcoDescl", "14"}, {"bytScoDescl", "28"},
        {"bytDescLen", "30"}, {"bytFiscale", "1"}, {"bytChipMaster", "0"}, {"bytExtPeriph", "1"},
        {"bytGioElett", "1"}, {"bytMfDimHash", "6"}, {"bytTipoRiserva", "0"}, {"bytEjPswProg", "12"},
        {"bytAllVoidFisc", "0"}, {"bytLearnMode", "1"}, {"bytPrintBarCode", "1"},
        {"bytDisplayCli", "0"}, {"bytArchiviMmcsd", "0"}, {"bytMmcFormat", "0"},
        {"bytRistoranti", "1"}, {"bytClienti", "1"}, {"bytCamerieri", "1"}, {"bytSlipPrinter", "1"},
        {"bytFCautag", "5"}, {"bytLCautag", "9"}, {"bytNumPagRam", "0"}, {"bytNumPagCli", "0"},
        {"bytNumPagRis", "0"}, {"bytNumPagDif", "0"}, {"bytPrinPresent", "0"},
        {"bytPriPwrSupInt", "0"}, {"bytOpeDisplay5", "0"}, {"bytCustDisplayNum", "12"},
        {"bytCompresso", "0"}, {"bytSizeRigaGen", "36"}, {"bytSizeRigaComp", "36"},
        {"bytSizeRigaVid", "35"}, {"bytNumMaxCom", "1"}, {"bytMngScale", "0"},
        {"bytTipoTastiera", "0"}, {"bytRigheBico", "200"}, {"intDimRigheBico", "10816"},
        {"bytLenFill", "0"}, {"bytLenTxtSico", "24"}, {"bytRigheIcoDsp", "29"},
        {"intDimIcoDsp", "509"}, {"bytNumIva", "6"}, {"bytNumTiva", "0"}, {"bytDecQty", "3"},
        {"bytDecVal", "0"}, {"bytDecSco", "2"}, {"bytRisto", "1"}, {"bytTVent", "0"},
        {"bytLogo", "1"}, {"bytKeyb1", "1"}, {"bytKeyb2", "0"}, {"bytRemoto1", "0"},
        {"bytRemoto2", "0"}, {"bytFlgEuro", "0"}, {"intConferma", "0"}, {"bytLenMat", "8"},
        {"bytTestina", "0"}, {"bytDecIva", "0"}, {"bytPrnType", "0"}, {"intFirstClose", "0"},
        {"bytFlagKeyboard", "0"}, {"bytNumSconti", "20"}, {"bytNumTastiSconti", "8"},
        {"objNumOutsideComments.lngMinVal", "0"}, {"objNumOutsideComments.lngCurVal", "0"},
        {"objNumOutsideComments.lngMaxVal", "200"},
        {"objNumIcone.lngMinVal", "0"}, {"objNumIcone.lngCurVal", "1"}, {"objNumIcone.lngMaxVal", "25"},
        {"objNumIconeDisplay.lngMinVal", "0"}, {"objNumIconeDisplay.lngCurVal", "1"},
        {"objNumIconeDisplay.lngMaxVal", "25"},
        {"objNumMacro.lngMinVal", "0"}, {"objNumMacro.lngCurVal", "4"}, {"objNumMacro.lngMaxVal", "250"},
        {"objNumCausaliPag.lngMinVal", "6"}, {"objNumCausaliPag.lngCurVal", "10"},
        {"objNumCausaliPag.lngMaxVal", "40"},
        {"objNumTagliTicket.lngMinVal", "0"}, {"objNumTagliTicket.lngCurVal", "5"},
        {"objNumTagliTicket.lngMaxVal", "15"},
        {"objNumOperatori.lngMinVal", "2"}, {"objNumOperatori.lngCurVal", "4"},
        {"objNumOperatori.lngMaxVal", "20"},
        {"objNumReparti.lngMinVal", "4"}, {"objNumReparti.lngCurVal", "30"},
        {"objNumReparti.lngMaxVal", "250"},
        {"objNumPluDiretti.lngMinVal", "0"}, {"objNumPluDiretti.lngCurVal", "30"},
        {"objNumPluDiretti.lngMaxVal", "250"},
        {"objNumCamerieri.lngMinVal", "0"}, {"objNumCamerieri.lngCurVal", "4"},
        {"objNumCamerieri.lngMaxVal", "20"},
        {"objNumTavoli.lngMinVal", "0"}, {"objNumTavoli.lngCurVal", "50"},
        {"objNumTavoli.lngMaxVal", "200"},
        {"objNumPortate.lngMinVal", "0"}, {"objNumPortate.lngCurVal", "15"},
        {"objNumPortate.lngMaxVal", "9999"},
        {"objNumClienti.lngMinVal", "0"}, {"objNumClienti.lngCurVal", "100"},
        {"objNumClienti.lngMaxVal", "10000"},
        {"objNumRigheDiff.lngMinVal", "0"}, {"objNumRigheDiff.lngCurVal", "30"},
        {"objNumRigheDiff.lngMaxVal", "3000"},
        {"objNumRigheStorico.lngMinVal", "300"}, {"objNumRigheStorico.lngCurVal", "300"},
        {"objNumRigheStorico.lngMaxVal", "3000"},
        {"objNumPlu.lngMinVal", "0"}, {"objNumPlu.lngCurVal", "3000"}, {"objNumPlu.lngMaxVal", "65520"},
    };
}

// Where a model's defaults differ from the plain ones.
const std::map<int, std::map<std::string, std::string>> kModelRules = {
    {102, {}},
    {100, {{"bytCliente", "7"},
           {"objNumOutsideComments.lngCurVal", "200"},
           {"objNumIcone.lngCurVal", "15"},
           {"objNumIconeDisplay.lngCurVal", "2"},
           {"objNumOperatori.lngCurVal", "2"},
           {"objNumReparti.lngCurVal", "250"},
           {"objNumCamerieri.lngCurVal", "0"},
           {"objNumTavoli.lngCurVal", "0"},
           {"objNumPortate.lngCurVal", "0"},
           {"objNumClienti.lngCurVal", "0"},
           {"objNumRigheDiff.lngCurVal", "0"},
           {"objNumPlu.lngCurVal", "0"}}},
    {109, {{"bytCliente", "11"},
           {"bytIcoDescl", "11"},
           {"bytRistoranti", "0"},
           {"bytCamerieri", "0"},
           {"objNumCamerieri.lngCurVal", "0"},
           {"objNumTavoli.lngCurVal", "0"},
           {"objNumPortate.lngCurVal", "0"},
           {"objNumClienti.lngCurVal", "0"},
           {"objNumRigheDiff.lngCurVal", "0"}}},
    {113, {{"bytCliente", "5"}, {"bytOpeDisplay5", "1"}, {"bytTipoTastiera", "3"}}},
    {119, {{"bytCliente", "5"},
           {"bytCliche", "1"},
           {"bytIcoDescl", "11"},
           {"bytRistoranti", "0"},
           {"bytCamerieri", "0"},
           {"bytSlipPrinter", "0"},
           {"bytFCautag", "0"},
           {"bytLCautag", "0"},
           {"bytTipoTastiera", "4"},
           {"bytRisto", "0"},
           {"bytNumSconti", "4"},
           {"bytNumTastiSconti", "4"},
           {"objNumIconeDisplay.lngCurVal", "0"},
           {"objNumCausaliPag.lngCurVal", "6"},
           {"objNumTagliTicket.lngCurVal", "0"},
           {"objNumOperatori.lngCurVal", "5"},
           {"objNumReparti.lngCurVal", "12"},
           {"objNumPluDiretti.lngCurVal", "0"},
           {"objNumCamerieri.lngCurVal", "0"},
           {"objNumTavoli.lngCurVal", "0"},
           {"objNumPortate.lngCurVal", "0"},
           {"objNumClienti.lngCurVal", "300"},
           {"objNumRigheDiff.lngCurVal", "0"}}},
    {124, {{"bytCliente", "13"},
           {"bytCliche", "1"},
           {"bytIcoDescl", "11"},
           {"bytRistoranti", "0"},
           {"bytCamerieri", "0"},
           {"bytSlipPrinter", "0"},
           {"bytFCautag", "0"},
           {"bytLCautag", "0"},
           {"bytTipoTastiera", "5"},
           {"bytRisto", "0"},
           {"bytNumSconti", "4"},
           {"bytNumTastiSconti", "4"},
           {"objNumIconeDisplay.lngCurVal", "0"},
           {"objNumCausaliPag.lngCurVal", "6"},
           {"objNumTagliTicket.lngCurVal", "0"},
           {"objNumOperatori.lngCurVal", "5"},
           {"objNumReparti.lngCurVal", "12"},
           {"objNumPluDiretti.lngCurVal", "0"},
           {"objNumCamerieri.lngCurVal", "0"},
           {"objNumTavoli.lngCurVal", "0"},
           {"objNumPortate.lngCurVal", "0"},
           {"objNumClienti.lngCurVal", "300"},
           {"objNumRigheDiff.lngCurVal", "0"}}},
};

// Lays the model's rules over the plain defaults and returns "key=value" lines in file order. For
// code 113, bytCliente goes from 4 to 5, bytOpeDisplay5 from 0 to 1 and bytTipoTastiera from 0 to
// 3, and the other lines stay plain. A code without an entry in kModelRules makes at() throw.
std::vector<std::string> ExpectedLines(int code) {
    KeyValues values = PlainDefaults(code);
    // A copy, because rules are erased as they are used and kModelRules must stay whole for the
    // next call.
    std::map<std::string, std::string> rules = kModelRules.at(code);
    std::vector<std::string> lines;
    for (auto& [key, value] : values) {
        if (auto it = rules.find(key); it != rules.end()) {
            value = it->second;
            rules.erase(it);
        }
        lines.push_back(key + "=" + value);
    }
    // A rule still here matched no key of the defaults, for instance through a misspelling, and
    // would otherwise be dropped without notice.
    EXPECT_TRUE(rules.empty()) << "rule for an unknown key";
    return lines;
}

// Gives the tests an empty folder to act as the register's own. The record, the capability model
// and the core globals outlive a single test, so they are reset on both sides of it.
class VEKCassaConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCoreGlobals();
        ResetConfigLevel();
        ResetVEKCassaConfig();
        // The create, read and write functions take no path; they find VEKCassa.txt through this
        // global.
        gCassaDir = dir_.path();
    }
    void TearDown() override {
        ResetConfigLevel();
        ResetVEKCassaConfig();
        ResetCoreGlobals();
    }

    std::filesystem::path File() const { return dir_ / "VEKCassa.txt"; }

    test::TempDir dir_;
};

TEST_F(VEKCassaConfigTest, CreatedFileHoldsTheModelDefaultsInFileOrderAndReadsBack) {
    for (const auto& [code, rules] : kModelRules) {
        SCOPED_TRACE(code);
        // Without this, lines left by the previous model could pass for output of the current one.
        std::filesystem::remove(File());
        ResetVEKCassaConfig();
        ConfigLevel::Instance().InitOffLine(code, "Z020036");

        ASSERT_TRUE(CreateCassaIni());
        // Checked before anything is read, so CreateCassaIni itself must have put the code into
        // the record.
        EXPECT_EQ(gVEKCassaConfig.lngModello, code);
        const std::vector<std::string> expected = ExpectedLines(code);
        // 76 single values and 16 ranges of three keys (minimum, current, maximum) make 124.
        ASSERT_EQ(expected.size(), 124u);
        EXPECT_EQ(profile::GetSection(File(), "Config"), expected);

        // Read back: every member holds the value of its key.
        ReadCassaIni();
        // Takes the expected lines as the guide and looks up the member for each key, comparing
        // both as decimal text. The key is what stands before the first '=', so
        // "objNumPlu.lngMaxVal=65520" gives a key with a dot in it.
        for (const std::string& line : expected) {
            const auto eq = line.find('=');
            const std::string key = line.substr(0, eq);
            bool found = false;
            for (const VEKCassaField& field : VEKCassaFields()) {
                if (field.key != key) continue;
                found = true;
                EXPECT_EQ(std::to_string(GetVEKField(gVEKCassaConfig, field)), line.substr(eq + 1)) << key;
            }
            // Without this flag a key that has no member would slip through, since the inner loop
            // would then compare nothing.
            EXPECT_TRUE(found) << key;
        }

        // Writing the record back leaves the file as it was.
        const std::string before = test::ReadFile(File());
        // Byte equality covers the line endings and the order of the keys as well as the values.
        ASSERT_TRUE(WriteCassaIni());
        EXPECT_EQ(test::ReadFile(File()), before);
    }
}

// The model rules that name many codes, checked for every VEK model code.
TEST_F(VEKCassaConfigTest, ModelRulesOfEveryVekCode) {
    // One row of expected values per model code. The restaurant flag and the camerieri count need
    // separate columns, because code 100 has the flag at 1 but a current count of 0.
    struct Row {
        int code;
        int cliente;        // bytCliente
        int tastiera;       // bytTipoTastiera
        int icoDescl;       // bytIcoDescl
        int ristoranti;     // bytRistoranti and bytCamerieri
        int clientiCur;     // objNumClienti.lngCurVal
        int camerieriCur;   // objNumCamerieri.lngCurVal
        int numSconti;      // bytNumSconti
    };
    // From code 114 on, the rows differ only in cliente and tastiera; the other five columns are
    // 11, 0, 300, 0 and 4 throughout.
    const Row rows[] = {
        {100, 7, 0, 14, 1, 0, 0, 20},     {101, 4, 0, 11, 0, 0, 0, 20},
        {102, 4, 0, 14, 1, 100, 4, 20},   {105, 5, 0, 11, 1, 100, 4, 20},
        {106, 5, 0, 14, 1, 100, 4, 20},   {107, 5, 2, 11, 1, 100, 4, 20},
        {108, 5, 3, 14, 1, 100, 4, 20},   {109, 11, 0, 11, 0, 0, 0, 20},
        {110, 11, 0, 14, 1, 100, 4, 20},  {111, 11, 0, 14, 1, 100, 4, 20},
        {112, 4, 2, 11, 1, 100, 4, 20},   {113, 5, 3, 14, 1, 100, 4, 20},
        {114, 4, 4, 11, 0, 300, 0, 4},    {116, 4, 5, 11, 0, 300, 0, 4},
        {119, 5, 4, 11, 0, 300, 0, 4},    {120, 12, 5, 11, 0, 300, 0, 4},
        {121, 12, 5, 11, 0, 300, 0, 4},   {122, 11, 4, 11, 0, 300, 0, 4},
        {123, 14, 5, 11, 0, 300, 0, 4},   {124, 13, 5, 11, 0, 300, 0, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        std::filesystem::remove(File());
        ConfigLevel::Instance().InitOffLine(r.code, "Z020036");
        ASSERT_TRUE(CreateCassaIni());
        // Loads the record from the file, so the checks below judge what was written and not what
        // CreateCassaIni left in memory.
        ReadCassaIni();
        const VEKCassaConfig& c = gVEKCassaConfig;
        EXPECT_EQ(c.lngModello, r.code);
        EXPECT_EQ(c.bytCliente, r.cliente);
        EXPECT_EQ(c.bytTipoTastiera, r.tastiera);
        EXPECT_EQ(c.bytIcoDescl, r.icoDescl);
        EXPECT_EQ(c.bytRistoranti, r.ristoranti);
        EXPECT_EQ(c.bytCamerieri, r.ristoranti);
        EXPECT_EQ(c.objNumClienti.lngCurVal, r.clientiCur);
        EXPECT_EQ(c.objNumCamerieri.lngCurVal, r.camerieriCur);
        EXPECT_EQ(c.bytNumSconti, r.numSconti);
        // Code 113 is the one model in the table that has this flag set.
        EXPECT_EQ(c.bytOpeDisplay5, r.code == 113 ? 1 : 0);
    }
}

// Looks at the raw bytes, because reading through the profile functions would not show the header
// or the CRLF line ends.
TEST_F(VEKCassaConfigTest, CreatedFileIsPlainIniText) {
    ConfigLevel::Instance().InitOffLine(113, "Z020036");
    ASSERT_TRUE(CreateCassaIni());
    const std::string text = test::ReadFile(File());
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" test.
    EXPECT_EQ(text.rfind("[Config]\r\nlngModello=113\r\nbytPiattHw=4\r\n", 0), 0u);
    // The line breaks on both sides make this a whole line. It is also the last key, so the file
    // has to end its final line with a CRLF.
    EXPECT_NE(text.find("\r\nobjNumPlu.lngMaxVal=65520\r\n"), std::string::npos);
}

// After the file is read, ConfigLevel answers with lengths that match the file's. Index 3 gives
// 11, the bytIcoDescl of code 107, where the plain default is 14; index 2 gives 28, the default of
// bytScoDescl.
TEST_F(VEKCassaConfigTest, DescriptionLengthsReachTheCapabilityModel) {
    ConfigLevel& cl = ConfigLevel::Instance();
    cl.InitOffLine(107, "Z020036");
    ASSERT_TRUE(CreateCassaIni());
    ReadCassaIni();
    EXPECT_EQ(cl.GetMaxDescrLen(3), 11);
    EXPECT_EQ(cl.GetMaxDescrLen(2), 28);
    EXPECT_EQ(cl.GetMaxDescrLen(4), 36);
}

// A distinct value for the n-th key that fits its member.
std::int32_t DistinctValue(const VEKCassaField& field, int n) {
    // Callers pass n from 2 to 125 for the 124 keys, and each formula stays within its type. Bytes
    // get 2 to 125. Ints get -200 to -12500, which also tests the sign. Longs reach 125007, too
    // large for 16 bits, so a shortened value would show. None of the results is 0, which leaves 0
    // free to mean "not taken".
    switch (field.type) {
        case VEKFieldType::kByte: return n;
        case VEKFieldType::kInt: return -100 * n;
        case VEKFieldType::kLong: return 1000 * n + 7;
    }
    // Reached only if the type is none of the three above.
    return 0;
}

// A file with a distinct value under every key; `odd` replaces some of them.
std::string RecordFile(const std::map<std::string, std::string>& odd, std::vector<std::string> skip = {}) {
    // Builds the text from VEKCassaFields, so it follows the table of members. A key listed in
    // `skip` is left out even if `odd` names it too.
    std::string text = "[Config]\r\n";
    int n = 1;
    for (const VEKCassaField& field : VEKCassaFields()) {
        const std::string key(field.key);
        // Counted before the skip, so leaving out a key does not shift the values of those after
        // it. The checking loop in the next test counts the same way, from 1 with the step first,
        // and must be kept in line with this one.
        ++n;
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        std::string value = std::to_string(DistinctValue(field, n));
        // The replacement goes in as text, unchecked, so a test can plant a value its member
        // cannot hold.
        if (auto it = odd.find(key); it != odd.end()) value = it->second;
        text += key + "=" + value + "\r\n";
    }
    return text;
}

TEST_F(VEKCassaConfigTest, AValueThatDoesNotFitLeavesOnlyThatMemberAtZero) {
    struct Case {
        const char* key;
        const char* value;
    };
    // Each value lies outside its member's range, several of them by one. Cut down to size instead
    // of refused, 300 would become 44, -1 would become 255, 40000 would become -25536 and
    // 4294967297, which is 2^32 + 1, would become 1. The last value is too large even for 64 bits.
    const Case cases[] = {
        {"bytPaese", "300"},
        {"bytCliente", "-1"},
        {"intDimIcoDsp", "40000"},
        {"intConferma", "-32769"},
        {"objNumPlu.lngMaxVal", "4294967297"},
        {"lngModello", "99999999999999999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        test::WriteFile(File(), RecordFile({{c.key, c.value}}));
        // Whatever the previous register left must not survive.
        for (const VEKCassaField& field : VEKCassaFields()) SetVEKField(gVEKCassaConfig, field, 3);
        ReadCassaIni();
        int n = 1;
        for (const VEKCassaField& field : VEKCassaFields()) {
            ++n;
            // All other members must still hold their own value, so one bad line may neither stop
            // the read nor disturb its neighbours.
            const std::int32_t expected = field.key == c.key ? 0 : DistinctValue(field, n);
            EXPECT_EQ(GetVEKField(gVEKCassaConfig, field), expected) << field.key;
        }
    }
}

TEST_F(VEKCassaConfigTest, MissingKeysAndAMissingFileReadAsZero) {
    // Two keys are left out, one byte and one long. The -5 is a legal value for its member and has
    // to arrive with its sign.
    test::WriteFile(File(), RecordFile({{"intDimRigheBico", "-5"}}, {"bytLogo", "objNumPlu.lngCurVal"}));
    // With 9 in every member beforehand, a zero afterwards must come from the read.
    for (const VEKCassaField& field : VEKCassaFields()) SetVEKField(gVEKCassaConfig, field, 9);
    ReadCassaIni();
    EXPECT_EQ(gVEKCassaConfig.bytLogo, 0);
    EXPECT_EQ(gVEKCassaConfig.objNumPlu.lngCurVal, 0);
    EXPECT_EQ(gVEKCassaConfig.intDimRigheBico, -5);
    // Shows that the file was really taken in; a read that merely cleared the record would pass
    // the two zero checks above.
    EXPECT_NE(gVEKCassaConfig.bytPaese, 0);

    std::filesystem::remove(File());
    ReadCassaIni();
    // The read before this one left non-zero values, so equality with a fresh record means a
    // missing file clears them all.
    EXPECT_EQ(gVEKCassaConfig, VEKCassaConfig{});
}

TEST_F(VEKCassaConfigTest, WriteKeepsTheFileOrderAndForeignLines) {
    // The section starts with a key that normally comes near the end, followed by a comment and a
    // key the record does not know, and another section stands before it.
    test::WriteFile(File(),
                    "[Other]\r\na=1\r\n[Config]\r\nobjNumPlu.lngCurVal=5\r\n; hand note\r\nExtra=x\r\n");
    gVEKCassaConfig.objNumPlu.lngCurVal = 1234;
    gVEKCassaConfig.intFirstClose = -2;
    ASSERT_TRUE(WriteCassaIni());
    const std::vector<std::string> lines = profile::GetSection(File(), "Config");
    // The 124 keys of the record plus Extra. The comment is not counted, as GetSection leaves it
    // out.
    ASSERT_EQ(lines.size(), 125u);
    EXPECT_EQ(lines[0], "objNumPlu.lngCurVal=1234");  // kept its place
    EXPECT_EQ(lines[1], "Extra=x");
    // Keys the file lacked are added behind the lines already there, beginning with the record's
    // first key. Its value is 0 because no model was set in this test.
    EXPECT_EQ(lines[2], "lngModello=0");
    EXPECT_EQ(profile::GetString(File(), "Config", "intFirstClose", ""), "-2");
    EXPECT_EQ(profile::GetString(File(), "Other", "a", ""), "1");
    // Read as raw text, since GetSection would not show whether the comment kept its place.
    EXPECT_NE(test::ReadFile(File()).find("\r\n; hand note\r\nExtra=x\r\n"), std::string::npos);
}

// Two folder levels are missing. Both functions must return false and must not create the folder
// themselves.
TEST_F(VEKCassaConfigTest, AFolderThatCannotBeWrittenIsReported) {
    gCassaDir = dir_ / "missing" / "folder";
    ConfigLevel::Instance().InitOffLine(100, "Z020036");
    EXPECT_FALSE(CreateCassaIni());
    EXPECT_FALSE(WriteCassaIni());
    EXPECT_FALSE(std::filesystem::exists(gCassaDir));
}

}  // namespace
}  // namespace corvadet
