// The settings record's parameters found by name, through the key table Cassa.txt
// is read and written by, and the RS-485 mode a P911 value gives.
#include "core/cassaconf.h"

#include <gtest/gtest.h>

namespace corvadet {
namespace {

TEST(CassaConf, ParametersAreFoundByTheirNameInTheKeyTable) {
    struct Case {
        const char* name;
        std::int16_t CassaConf::* number;
        std::string CassaConf::* text;
    };
    const Case cases[] = {
        {"P914", &CassaConf::gnP914, nullptr},
        {"P630", &CassaConf::gnOpGenW1, nullptr},     // [P6] "30", not a P0 key
        {"P601G", &CassaConf::gnOpGenW10, nullptr},
        {"P348(1)", &CassaConf::gnOpGenW3, nullptr},
        {"P041", &CassaConf::gnOpGenW4, nullptr},
        {"P913", &CassaConf::gnCassaNum, nullptr},
        {"P4101A", nullptr, &CassaConf::gstrP4101A},
        {"P050C", nullptr, &CassaConf::gstrP050C},
        {"P016", nullptr, nullptr},  // the VAT rates have no single member
        {"P999", nullptr, nullptr},
        {"X914", nullptr, nullptr},
        {"P9", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CassaParam p = FindCassaParam(c.name);
        EXPECT_EQ(p.number, c.number);
        EXPECT_EQ(p.text, c.text);
    }
}

TEST(CassaConf, P911GivesRS485UnlessBitAWithoutBitG) {
    for (const auto& [p911, rs485] : {std::pair{130, true}, std::pair{128, false}, std::pair{2, true},
                                      std::pair{0, true}, std::pair{136, false}}) {
        EXPECT_EQ(RS485FromP911(static_cast<std::int16_t>(p911)), rs485) << p911;
    }
}

}  // namespace
}  // namespace corvadet
