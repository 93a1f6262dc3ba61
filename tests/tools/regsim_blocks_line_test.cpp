// The parameter blocks and the small tables the program keeps in its settings,
// through the program's own exchange and the simulator program's register:
// every block is sent, the register keeps it by the fields of the answer, the
// settings are then emptied and every block is loaded back. The register's
// memory is written here by hand from the answers' layouts; what comes back is
// what was sent, but for the three P681 values, which go out as 999 outside
// service mode. A field the program sends or reads in the wrong place (the link
// settings come back in another order than they go) comes back in the wrong
// member.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "link/builder.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "store/advertise.h"
#include "tools/regsim_program_line.h"

namespace corvadet {
namespace {

using Lines = std::vector<std::string>;

// The parameters every block carries, with the value each is sent with.
struct Param {
    const char* name;
    const char* value;
};
const Param kParams[] = {
    // link settings
    {"P914", "3"}, {"P922N", "101"}, {"P922F", "102"}, {"P922S", "103"}, {"P921", "21"}, {"P920", "1"},
    {"P923", "2"}, {"P910", "4"}, {"P930", "5"}, {"P013", "13"}, {"P911", "128"},
    // general options (P214 and P215 travel as one value, the date as one field)
    {"P042", "42"}, {"P110", "11"}, {"P019", "19"}, {"P019_1", "20"}, {"P015", "15"}, {"P040", "40"},
    {"P012", "12"}, {"P017", "17"}, {"P213", "213"}, {"P214", "1"}, {"P215", "2"}, {"P915", "91"},
    {"P216", "216"}, {"P041", "41"}, {"P601G", "5"}, {"P601M", "3"}, {"P601A", "9"}, {"P312", "31"},
    {"P630", "63"}, {"P348(0)", "34"}, {"P348(1)", "35"}, {"P019_2", "22"},
    // receipt options
    {"P030", "30"}, {"P032", "32"}, {"P031", "31"}, {"P033", "33"}, {"P030_1", "301"},
    {"P020A", "18"}, {"P020B", "192"}, {"P020C", "34"}, {"P020D", "7"},
    // register options
    {"P511", "A1"}, {"P512", "B2"}, {"P510", "5"}, {"P513", "6"}, {"P518", "C3"}, {"P519", "D4"},
    {"P514", "E5"}, {"P515", "F6"}, {"P516", "G7"}, {"P517", "226"},
    // operator and customer options, discount options, PLU options
    {"P310", "7"}, {"P311", "4"}, {"P050P", "999"}, {"P050", "2"}, {"P050C", "00012"},
    {"P4101A", "12345678"}, {"P4101B", "20"}, {"P210", "160"}, {"P211", "12"}, {"P212", "29"},
};
const std::int16_t kVat[] = {22, 10, 4, 0, 5};
const std::int16_t kP4111[] = {6, 5, 4, 3, 2, 1};

std::string ValueOf(const CassaConf& conf, const char* name) {
    const CassaParam p = FindCassaParam(name);
    if (p.number) return std::to_string(conf.*p.number);
    if (p.text) return conf.*p.text;
    return "<no such parameter>";
}
void Set(const char* name, const std::string& value) {
    const CassaParam p = FindCassaParam(name);
    if (p.number) gCassaConf.*p.number = static_cast<std::int16_t>(std::stoi(value));
    if (p.text) gCassaConf.*p.text = value;
}

class RegsimBlocksLine : public test::RegsimProgramLine {
protected:
    // Every block's value, or its empty one.
    static void Fill(bool values) {
        for (const Param& p : kParams) {
            if (std::string_view(p.name) != "P911") Set(p.name, values ? p.value : "0");
        }
        gCassaConf.gnP681S = gCassaConf.gnP681C = values ? 61 : 0;
        for (int i = 0; i < 5; ++i) gCassaConf.gnTabIva[i] = values ? kVat[i] : 0;
        for (int i = 1; i <= 6; ++i) gCassaConf.gnP4111[i] = values ? kP4111[i - 1] : 0;
        for (int i = 1; i <= 9; ++i) gCassaConf.gsIntScontrino[i] = values ? "HEADER " + std::to_string(i) : "";
        for (int i = 1; i <= 2; ++i) gCassaConf.gsIntScontrinoF[i] = values ? "FOOTER " + std::to_string(i) : "";
        gCassaConf.gnP024[1] = values ? 5 : 0;
        gCassaConf.gsP025[1] = values ? "01/01/11" : "__/__/__";
        gCassaConf.gsP026[1] = values ? "31/12/99" : "__/__/__";
        ASSERT_TRUE(SaveCassaConf());
        gaAdvertise[0] = values ? AdvertiseLine{1, 10, 20, 2, 3, "Hello", "SALE"} : AdvertiseLine{};
        ASSERT_TRUE(SaveAdvertise());
    }
};

using Builder = bool (*)();

TEST_F(RegsimBlocksLine, SettingsBlocksGoToTheRegisterAndComeBack) {
    ASSERT_NO_FATAL_FAILURE(Fill(true));
    // The PLU options are sent by their window alone; the others by their builders.
    ASSERT_TRUE(QueueCommands({.step = RegisterStep::kStartRun,
                               .templates = {{.text = "*2;+4;*z;*3;", .answers = 1, .timeout = 2.5, .token = "*z"}}}));
    ASSERT_TRUE(Run());
    for (Builder send : {CmdSendCommConf, +[] { return CmdSendOpGen(true); }, CmdSendScontrino, CmdSendGlbCassa,
                         CmdSendOpeCamCli, +[] { return CmdSendScoMag(); }}) {
        ASSERT_TRUE(send());
        ASSERT_TRUE(Run());
    }

    // The register keeps each block by the fields of its answer.
    const struct {
        const char* table;
        Lines lines;
    } kept[] = {
        {"link_settings",
         {"P914=3\tP922N=101\tP922F=102\tP922S=103\tP921=21\tP920=1\tP923=2\tP910=4\tP930=5\tP013=13\tP681S=999"
          "\tP913=1\tP911=128\tP681C=999"}},
        {"general_options",
         {"P042=42\tP110=11\tP019=19\tP019_1=20\tP015=15\tP040=40\tP012=12\tP017=17\tP213=213\tP214_P215=130"
          "\tP915=91\tP216=216\tP041=41\tP601_date=050309\tP312=31\tP630=63\tP348_0=34\tP348_1=35\tP019_2=22"}},
        {"vat_rates", {"VAT1=22\tVAT2=10\tVAT3=4\tVAT4=0\tVAT5=5"}},
        {"receipt_options", {"P030=30\tP032=32\tP031=31\tP033=33\tP030_1=301"}},
        {"receipt_options_2", {"P020A=18\tP020B=192\tP020C=34\tP020D=7"}},
        {"register_options", {"P511=A1\tP512=B2\tspare=0\tP510=5\tP513=6\tP518=C3\tP519=D4"}},
        {"register_options_2", {"P514=E5\tP515=F6\tP516=G7\tP517=226"}},
        {"operator_options", {"P310=7\tP311=4"}},
        {"customer_options", {"P050P=999\tP050=2\tP050C=00012"}},
        {"discount_options", {"P4101A=12345678\tP4101B=20"}},
        {"discount_types", {"P4111_1=6\tP4111_2=5\tP4111_3=4\tP4111_4=3\tP4111_5=2\tP4111_6=1"}},
        {"plu_options", {"P210=160\tP211=12\tP212=29"}},
    };
    for (const auto& k : kept) EXPECT_EQ(Kept(k.table), k.lines) << k.table;

    // Emptied, then loaded back.
    ASSERT_NO_FATAL_FAILURE(Fill(false));
    for (Builder load : {CmdLoadCommConf, CmdLoadOpGen, CmdLoadScontrino, CmdLoadGlbCassa, CmdLoadOpeCamCli,
                         CmdLoadScoMag, +[] { return CmdLoadPLUConf(true); }}) {
        ASSERT_TRUE(load());
        ASSERT_TRUE(Run());
    }
    for (const Param& p : kParams) EXPECT_EQ(ValueOf(gCassaConf, p.name), p.value) << p.name;
    EXPECT_EQ(gCassaConf.gnP681S, 999);
    EXPECT_EQ(gCassaConf.gnP681C, 999);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(gCassaConf.gnTabIva[i], kVat[i]) << "VAT " << i;
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(gCassaConf.gnP4111[i], kP4111[i - 1]) << "P4111 " << i;
}

TEST_F(RegsimBlocksLine, ReceiptLinesIconPeriodsAndAdvertisingGoToTheRegisterAndComeBack) {
    ASSERT_NO_FATAL_FAILURE(Fill(true));
    for (Builder send : {+[] { return CmdSendIntScontrino(0); }, CmdSendIconePeriodoEntry, CmdSendAdvertise}) {
        ASSERT_TRUE(send());
        ASSERT_TRUE(Run());
    }
    // A register of this release has six header lines: no "C" group.
    EXPECT_EQ(Kept("receipt_lines"),
              (Lines{"type=A\tline1=HEADER 1\tline2=HEADER 2\tline3=HEADER 3",
                     "type=B\tline1=HEADER 4\tline2=HEADER 5\tline3=HEADER 6", "type=F\tline1=FOOTER 1\tline2=FOOTER 2"}));
    EXPECT_EQ(Kept("advertising"),
              (Lines{"line=0\tModo=1\tTimeoutRolling=10\tTimeoutBlinking=20\tRepetitionRolling=2\tRepetitionBlinking=3"
                     "\tLengthRolling=5\tLengthBlinking=4\tMessageRolling=Hello\tMessageBlinking=SALE",
                     "line=1\tModo=0\tTimeoutRolling=0\tTimeoutBlinking=0\tRepetitionRolling=0\tRepetitionBlinking=0"
                     "\tLengthRolling=0\tLengthBlinking=0\tMessageRolling=\tMessageBlinking="}));
    const Lines periods = Kept("icon_periods");
    ASSERT_FALSE(periods.empty());
    EXPECT_EQ(periods.front(), "period=1\ticon=5\tstart=010111\tend=311299");

    ASSERT_NO_FATAL_FAILURE(Fill(false));
    for (Builder load : {CmdLoadIntScontrino, CmdLoadIconePeriodo, CmdLoadAdvertise}) {
        ASSERT_TRUE(load());
        ASSERT_TRUE(Run());
    }
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(gCassaConf.gsIntScontrino[i], "HEADER " + std::to_string(i));
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(gCassaConf.gsIntScontrinoF[i], "FOOTER " + std::to_string(i));
    EXPECT_EQ(gCassaConf.gnP024[1], 5);
    EXPECT_EQ(gCassaConf.gsP025[1], "01/01/11");
    EXPECT_EQ(gCassaConf.gsP026[1], "31/12/99");
    gaAdvertise = {};
    LoadAdvertise();
    EXPECT_EQ(gaAdvertise[0], (AdvertiseLine{1, 10, 20, 2, 3, "Hello", "SALE"}));
}

}  // namespace
}  // namespace corvadet
