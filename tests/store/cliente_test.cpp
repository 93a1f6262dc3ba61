// The customer record versions: field properties, record lines, formatted
// records and the check.
#include "store/cliente.h"

#include "core/configlevel.h"
#include "core/money.h"
#include "core/tablesizes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace corvadet {
namespace {

using std::string;

// Customer 42 field by field at full width (version 4 holds them all).
const string kCode = "          42";                      // 12, right-aligned
const string kDesc1 = "Rossi Mario                   ";   // 30
const string kDesc2 = "Via Roma 1                    ";   // 30
// Widths 1, 1, 3, 8 and 3. After the 72 bytes of code and descriptions, FMUlt starts at offset 74,
// Credito at 77 and Flag at 85; the tests below use these offsets on raw records.
const string kRest1 = "1" "2" "003" "00001000" "000";     // Listino, IVA, FMUlt, Credito, Flag
const string kGroup = "004";
const string kDesc3 = "Scala B                       ";   // 30
const string kDesc4 = "Milano                        ";   // 30
const string kCfPiva = "RSSMRA80A01F205X";                 // 16
const string kClienteCrLf = "\r\n";

const string kLine1 = kCode + kDesc1 + kDesc2 + kRest1 + kClienteCrLf;
// The extension adds 3 + 30 + 30 + 16 = 79 bytes to the 90 of version 1 and sits before the
// terminator, so CR LF moves from offset 88 to 167. Version 4 puts 6 more bytes in front of it.
const string kLine3 = kCode + kDesc1 + kDesc2 + kRest1 + kGroup + kDesc3 + kDesc4 + kCfPiva + kClienteCrLf;
const string kLine4 =
    kCode + kDesc1 + kDesc2 + kRest1 + kGroup + kDesc3 + kDesc4 + kCfPiva + "1" + "00250" + kClienteCrLf;

// Any number other than 1, 2 or 3 gives a version 4 record.
std::unique_ptr<ClienteRecord> Make(int version) {
    switch (version) {
        case 1: return std::make_unique<Cliente1>();
        case 2: return std::make_unique<Cliente2>();
        case 3: return std::make_unique<Cliente3>();
        default: return std::make_unique<Cliente4>();
    }
}

// Versions 1 and 2 store the same 90-byte line; they differ in the properties they offer.
const string& LineOf(int version) { return version <= 2 ? kLine1 : version == 3 ? kLine3 : kLine4; }

TEST(ClienteRecord, LinesOfTheSampleHaveTheVersionLengths) {
    ASSERT_EQ(kLine1.size(), 90u);
    ASSERT_EQ(kLine3.size(), 169u);
    ASSERT_EQ(kLine4.size(), 175u);
    for (int v = 1; v <= 4; ++v) EXPECT_EQ(Make(v)->GetLen(), LineOf(v).size()) << v;
}

// A fresh record has its full length but neither blanks nor CR LF. Tests that need a valid line
// call SetRecord first.
TEST(ClienteRecord, NewRecordHoldsNulCharacters) {
    Cliente3 rec;
    EXPECT_EQ(rec.GetRecord(), string(169, '\0'));
}

TEST(ClienteRecord, CodeIsTrimmedAndRightAligned) {
    Cliente1 rec;
    // LetCodice also changes its argument: the caller's string comes back trimmed, while the field
    // holds the code padded on the left to 12.
    string code = " 42 ";
    rec.LetCodice(code);
    EXPECT_EQ(code, "42");
    EXPECT_EQ(rec.strCodice(), "          42");

    rec.strCodice("123456789012");
    EXPECT_EQ(rec.strCodice(), "123456789012");

    // Too long for the field: the previous code must not stay in place.
    rec.strCodice("1234567890123");
    EXPECT_EQ(rec.strCodice(), string(12, ' '));
}

// Unlike the code, a text keeps its leading blank and is filled up on the right.
TEST(ClienteRecord, TextFieldsAreCutOrPaddedNotTrimmed) {
    Cliente1 rec;
    rec.strDesc1(string(35, 'x'));
    EXPECT_EQ(rec.strDesc1(), string(30, 'x'));
    rec.strDesc1(" ab");
    EXPECT_EQ(rec.strDesc1(), " ab" + string(27, ' '));
}

TEST(ClienteRecord, SetRecordPadsAndEndsInCrLf) {
    for (int v = 1; v <= 4; ++v) {
        auto rec = Make(v);
        rec->SetRecord("");
        EXPECT_EQ(rec->GetRecord(), string(rec->GetLen() - 2, ' ') + kClienteCrLf) << v;
    }
    // Only the Let aligns codes: a record line's code is taken as it stands.
    Cliente1 rec;
    rec.SetRecord("42");
    EXPECT_EQ(rec.strCodice(), "42          ");
    // Whatever the line holds at the terminator's place.
    rec.SetRecord(kLine1.substr(0, 88) + "XY");
    EXPECT_EQ(rec.GetRecord(), kLine1);
}

TEST(ClienteRecord, MissingPropertiesReadEmptyAndIgnoreWrites) {
    Cliente2 v2;
    v2.SetRecord(kLine1);
    // The stored line does hold "003" and "000" for these two fields, yet version 2 reads both as
    // empty.
    EXPECT_EQ(v2.strFMUlt(), "");
    EXPECT_EQ(v2.strFlag(), "");
    v2.strFMUlt("999");
    EXPECT_EQ(v2.GetRecord(), kLine1);  // the stored field keeps its value

    Cliente1 v1;
    v1.SetRecord(kLine1);
    EXPECT_EQ(v1.strGroup(), "");
    v1.strGroup("7");
    EXPECT_EQ(v1.GetRecord(), kLine1);
}

// One expected text for a version and level; the level makes a difference for versions 3 and 4
// alone.
struct FormattedCase {
    int version;
    std::int16_t level;
    string expected;
};

TEST(ClienteRecord, FormattedRecordShapes) {
    // Values appear trimmed, as "42" for the 12-character code. Versions 1 and 2 end in a
    // separator and versions 3 and 4 do not, which matters when the text is read back.
    const string base = "42:Rossi Mario:Via Roma 1:1:2:003:00001000:000";
    const FormattedCase cases[] = {
        {1, 0, base + ":"},
        {1, 1, base + ":"},
        {2, 0, "42:Rossi Mario:Via Roma 1:1:2:00001000:"},
        {2, 1, "42:Rossi Mario:Via Roma 1:1:2:00001000:"},
        {3, 0, base},
        {3, 1, base + ":004:Scala B:Milano:RSSMRA80A01F205X"},
        {4, 0, base},
        {4, 1, base + ":004:Scala B:Milano:RSSMRA80A01F205X:1:00250"},
    };
    for (const auto& c : cases) {
        auto rec = Make(c.version);
        rec->SetRecord(LineOf(c.version));
        EXPECT_EQ(rec->GetFormattedRecord(":", c.level), c.expected) << "version " << c.version << " level " << c.level;
    }
}

TEST(ClienteRecord, SetFormattedRecordOfVersion1BuildsTheRecordLine) {
    Cliente1 rec;
    rec.SetFormattedRecord("42:Rossi Mario:Via Roma 1:1:2:003:00001000:000:", ":", 0);
    EXPECT_EQ(rec.GetRecord(), kLine1);
}

TEST(ClienteRecord, SetFormattedRecordStopsAtAMissingSeparator) {
    Cliente1 rec;
    // A field is taken when its separator follows. The final "000" has none, so reading stops
    // before Flag and the terminator, and both keep the NULs of the new record.
    rec.SetFormattedRecord("42:Rossi Mario:Via Roma 1:1:2:003:00001000:000", ":", 0);
    EXPECT_EQ(rec.strCredito(), "00001000");
    EXPECT_EQ(rec.strFlag(), string(3, '\0'));               // keeps its previous value
    EXPECT_EQ(rec.GetRecord().substr(88), string(2, '\0'));  // terminator not set
}

TEST(ClienteRecord, Version2FormattedRecordKeepsTheUnofferedFields) {
    Cliente2 rec;
    rec.SetRecord(kLine1);
    // The six values are code, two descriptions, price list, VAT and credit. FMUlt and Flag have
    // no place in this text, so their stored bytes must stay.
    rec.SetFormattedRecord("7:Bianchi::0:1:5:", ":", 0);
    EXPECT_EQ(rec.strCodice(), "           7");
    EXPECT_EQ(rec.strListino(), "0");
    // Only the code is right-aligned; the credit is padded on the right.
    EXPECT_EQ(rec.strCredito(), "5       ");
    EXPECT_EQ(rec.GetRecord().substr(74, 3), "003");  // strFMUlt as it was
    EXPECT_EQ(rec.GetRecord().substr(85, 3), "000");  // strFlag as it was
}

TEST(ClienteRecord, Version3AtLevel0DefaultsTheExtension) {
    const string eight = "42:Rossi Mario:Via Roma 1:1:2:003:00001000:000:";
    Cliente3 rec;
    rec.SetRecord(kLine3);
    rec.SetFormattedRecord(eight, ":", 0);
    // Level 0 does not keep the old extension: the group becomes "0" and the texts become blank,
    // although the record held other values before.
    EXPECT_EQ(rec.strGroup(), "0  ");
    EXPECT_EQ(rec.strDesc3(), string(30, ' '));
    EXPECT_EQ(rec.strDesc4(), string(30, ' '));
    EXPECT_EQ(rec.strCF_PIVA(), string(16, ' '));
    EXPECT_EQ(rec.GetRecord().substr(167), kClienteCrLf);

    // At level 1 the same text lacks the extension's separators: it stays as it was.
    Cliente3 other;
    other.SetRecord(kLine3);
    other.SetFormattedRecord(eight, ":", 1);
    EXPECT_EQ(other.GetRecord(), kLine3);
}

TEST(ClienteRecord, RoundTripLeavesTheLastFieldOfVersions3And4) {
    for (int v : {3, 4}) {
        auto from = Make(v);
        from->SetRecord(LineOf(v));
        auto to = Make(v);
        // Twelve blanks and a price list, with the rest padded by blanks, so the last field starts
        // out different from the sample's.
        to->SetRecord(string(12, ' ') + "1");
        string lastBefore = v == 3 ? to->strCF_PIVA() : to->strSaldoPunti();
        // At level 1 the text ends without a separator, so the reader stops before its last field:
        // the tax code in version 3, the points in version 4. The check on strDesc4 shows that the
        // earlier fields did arrive.
        to->SetFormattedRecord(from->GetFormattedRecord(":", 1), ":", 1);
        EXPECT_EQ(to->strDesc4(), kDesc4) << v;
        EXPECT_EQ(v == 3 ? to->strCF_PIVA() : to->strSaldoPunti(), lastBefore) << v;
    }
}

// ---- CheckCli ----

class ClienteCheck : public ::testing::Test {
protected:
    void SetUp() override {
        ResetTableSizes();
        gDecSep = '.';
        glMoneyScale = 100;  // two currency decimals: the stored credit is not scaled again
    }
    // The scale is a global and would otherwise carry over into later tests.
    void TearDown() override { glMoneyScale = 1; }
};

struct CheckCase {
    int version;
    CliField field;
    string value;
    std::int16_t expected;
};

// CheckCli returns 0 or the number of the failed check, 1 for the code up to 9 for the points.
// Limits are tested from both sides: 250 and 251 for FMUlt, 255 and 256 for Group, 30000 and 30001
// for SaldoPunti.
TEST_F(ClienteCheck, CodesOnATableOfRecords) {
    const CheckCase cases[] = {
        {1, CliField::Codice, "", 1},
        {4, CliField::Codice, "12A", 1},
        {1, CliField::Listino, "2", 2},
        {3, CliField::Listino, " ", 2},
        {1, CliField::IVA, "9", 0},  // exempt, above the five VAT rates
        {1, CliField::IVA, "6", 3},
        {2, CliField::IVA, "-", 3},
        {1, CliField::FMUlt, "250", 0},
        {1, CliField::FMUlt, "251", 4},
        {3, CliField::FMUlt, "x", 4},
        {1, CliField::Credito, "1000000", 0},  // one million minor units
        {1, CliField::Credito, "99999999", 0},
        {3, CliField::Credito, "1e9", 5},
        {4, CliField::Credito, "-1", 5},
        {1, CliField::Credito, "abc", 5},
        {2, CliField::Credito, "-1", 0},  // version 2 only asks for a number
        {2, CliField::Credito, "x", 5},
        {1, CliField::Flag, "x", 6},
        {3, CliField::Group, "255", 0},
        {3, CliField::Group, "256", 7},
        {4, CliField::Group, "", 7},
        {4, CliField::LineaFid, " ", 0},  // no number: value 0
        {4, CliField::LineaFid, "3", 8},
        {4, CliField::SaldoPunti, "30000", 0},
        {4, CliField::SaldoPunti, "30001", 9},
        {4, CliField::SaldoPunti, "1e999", 9},  // too large to read: out of range, not 0
    };
    for (const auto& c : cases) {
        auto rec = Make(c.version);
        rec->SetRecord(LineOf(c.version));
        // The unchanged sample must pass first, so that a code found afterwards comes from the one
        // field changed.
        ASSERT_EQ(rec->CheckCli(), 0) << "version " << c.version;
        rec->Let(c.field, c.value);
        EXPECT_EQ(rec->CheckCli(), c.expected)
            << "version " << c.version << " field " << static_cast<int>(c.field) << " value '" << c.value << "'";
    }
}

TEST_F(ClienteCheck, Version2NeverLooksAtTheFieldsItDoesNotOffer) {
    Cliente2 rec;
    string line = kLine1;
    // Put into the raw line because version 2 ignores writes through these properties. In version
    // 1 such a Flag would give 6.
    line.replace(74, 3, "ZZZ");  // strFMUlt
    line.replace(85, 3, "ZZZ");  // strFlag
    rec.SetRecord(line);
    EXPECT_EQ(rec.CheckCli(), 0);
}

// The check also edits the record: ":" and ";" in texts become blanks, since ":" separates the
// fields of a formatted record in these tests. The order is code, descriptions, number fields,
// then tax code, so a failure leaves the later steps undone.
TEST_F(ClienteCheck, SeparatorsInTextFieldsBecomeBlanks) {
    Cliente4 rec;
    rec.SetRecord(kLine4);
    rec.strDesc1("A:B;C");
    rec.strDesc3("D;E");
    rec.strCF_PIVA("F:G");
    rec.strListino("2");  // a later check fails: the descriptions are blanked all the same
    EXPECT_EQ(rec.CheckCli(), 2);
    EXPECT_EQ(rec.strDesc1(), "A B C" + string(25, ' '));
    EXPECT_EQ(rec.strDesc3(), "D E" + string(27, ' '));
    EXPECT_EQ(rec.strCF_PIVA(), "F:G" + string(13, ' '));  // its step comes after the failure

    rec.strListino("1");
    EXPECT_EQ(rec.CheckCli(), 0);
    EXPECT_EQ(rec.strCF_PIVA(), "F G" + string(13, ' '));

    // A code that is no number stops the check before any text is touched.
    rec.strDesc2("H:I");
    rec.strCodice("X");
    EXPECT_EQ(rec.CheckCli(), 1);
    EXPECT_EQ(rec.strDesc2(), "H:I" + string(27, ' '));
}

}  // namespace
}  // namespace corvadet
