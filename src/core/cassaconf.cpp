/*
 * Loads, saves, compares and looks up the parameters of one register, driven by one ordered table
 * that ties each file key to a record member and its default. Loading resets the record, then
 * walks the table and pulls values through a reader that caches the file by section; saving walks
 * the same table into a list of key writes handed over in one call. Numbered groups such as VAT
 * rates and receipt lines are rows that branch to block functions, which share their counts. Those
 * counts and many defaults depend on the current model and register, so these must be set before a
 * load, save or comparison.
 */
#include "core/cassaconf.h"

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "core/linkrec.h"
#include "platform/numparse.h"
#include "platform/profile.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace corvadet {

namespace {

using IntMember = std::int16_t CassaConf::*;
using StrMember = std::string CassaConf::*;
using IntDefault = std::int16_t (*)();
using StrDefault = const char* (*)();

// Header and footer lines are stored behind this byte so that a leading blank survives.
constexpr char kLineMark = '\x84';
// One place is held back, so a value read from the file is cut to 127 characters. A header or
// footer line loses one more to its mark byte, which leaves at most 126 characters of text.
constexpr std::size_t kProfileBuffer = 128;

// A default that differs between the two model families.
std::int16_t VekOrZur(std::int16_t vek, std::int16_t zur) { return IsZurFamily() ? zur : vek; }

// The parts of the file that are not one key each.
enum class Block { None, Vat, Header, Footer, Periods, P4111 };

// One key of Cassa.txt in the order SaveCassaConf writes them; loading reads the same list.
struct Entry {
    // The helpers below fill these fields by position, so moving or inserting a field means
    // changing their initializer lists as well.
    const char* section;
    // Empty for a numbered block, whose keys are built from a prefix and an index while the block
    // is read or written.
    const char* key;
    // A row has either a number member or a text member, or neither when it stands for a block.
    // The loops test the block first, then this pointer, and take what is left as text.
    IntMember intMember = nullptr;
    // A function and not a value: the table is built once, while the right default can change with
    // the model, so it is worked out again at each load.
    IntDefault intDefault = nullptr;
    StrMember strMember = nullptr;
    StrDefault strDefault = nullptr;
    Block block = Block::None;
    // Loading skips such a row and leaves the member alone, while saving, comparing and lookup by
    // name treat it like any other number.
    bool writtenOnly = false;
    // A text member that an empty value leaves empty although a missing key gives
    // its default; every other text member starts from its default.
    bool presetEmpty = false;
};

constexpr Entry Int(const char* s, const char* k, IntMember m, IntDefault d) { return {s, k, m, d}; }
constexpr Entry Str(const char* s, const char* k, StrMember m, StrDefault d) {
    return {s, k, nullptr, nullptr, m, d};
}
constexpr Entry StrPresetEmpty(const char* s, const char* k, StrMember m, StrDefault d) {
    return {s, k, nullptr, nullptr, m, d, Block::None, false, true};
}
// The keys of an indexed block ("16" followed by the VAT index ...) at its place in the list.
constexpr Entry IndexedKeys(const char* s, Block b) { return {s, "", nullptr, nullptr, nullptr, nullptr, b}; }

// The table stores defaults as functions, so even a constant default needs one; these three serve
// the rows whose default is the same for every model.
std::int16_t Zero() { return 0; }
const char* Empty() { return ""; }
const char* ZeroText() { return "0"; }

// Built at the first call and shared by load, save, comparison and lookup. A new parameter with a
// key of its own therefore needs just a member and a row here; the place of the row decides where
// its key stands in the list of writes.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        Int("P0", "19", &CassaConf::gnP019, [] { return ConfigLevel::Instance().GetP019Default(0); }),
        Int("P0", "19_1", &CassaConf::gnP019_1, [] { return ConfigLevel::Instance().GetP019Default(1); }),
        Int("P0", "19_2", &CassaConf::gnP019_2, [] { return ConfigLevel::Instance().GetP019Default(2); }),
        Int("P0", "12", &CassaConf::gnP012, Zero),
        Int("P0", "13", &CassaConf::gnP013, Zero),
        Int("P0", "15", &CassaConf::gnP015, [] { return std::int16_t{1}; }),
        IndexedKeys("P0", Block::Vat),
        Int("P0", "17", &CassaConf::gnP017, Zero),
        IndexedKeys("P0", Block::Header),
        Int("P0", "22", &CassaConf::gnP022, Zero),
        IndexedKeys("P0", Block::Footer),
        IndexedKeys("P0", Block::Periods),
        Int("P0", "30", &CassaConf::gnP030, [] { return VekOrZur(16, 52); }),
        Int("P0", "30_1", &CassaConf::gnP030_1, Zero),
        Int("P0", "31", &CassaConf::gnP031, [] { return VekOrZur(99, 20); }),
        Int("P0", "32", &CassaConf::gnP032, [] { return VekOrZur(0, 2); }),
        Int("P0", "40", &CassaConf::gnP040, [] { return VekOrZur(1, 0); }),
        Int("P0", "41", &CassaConf::gnOpGenW4, Zero),
        Int("P0", "42", &CassaConf::gnP042, Zero),
        Int("P0", "50", &CassaConf::gnP050, Zero),
        Str("P0", "50C", &CassaConf::gstrP050C, Empty),
        Str("P0", "50P", &CassaConf::gstrP050P, [] { return IsZurFamily() ? "" : "999"; }),
        Int("P1", "10", &CassaConf::gnP110, [] { return std::int16_t{3}; }),
        Int("P2", "10", &CassaConf::gnP210,
            [] { return ConfigLevel::Instance().CashType() == "VEK_GALVO" ? std::int16_t{160} : VekOrZur(128, 254); }),
        Int("P2", "11", &CassaConf::gnP211, [] { return std::int16_t{12}; }),
        Int("P2", "12", &CassaConf::gnP212, [] { return VekOrZur(29, 28); }),
        Int("P2", "13", &CassaConf::gnOpGenW5, Zero),
        Int("P2", "14", &CassaConf::gnOpGenW6, Zero),
        Int("P2", "15", &CassaConf::gnOpGenW7, Zero),
        Int("P2", "16", &CassaConf::gnOpGenW8, Zero),
        Int("P3", "10", &CassaConf::gnP310, Zero),
        Int("P3", "11", &CassaConf::gnP311,
            [] { return ConfigLevel::Instance().CashType() == "VEK_GALVO" ? std::int16_t{0} : std::int16_t{4}; }),
        Int("P3", "12", &CassaConf::gnOpGenW9, [] { return ConfigLevel::Instance().GetP312Default(); }),
        Str("P4", "101A", &CassaConf::gstrP4101A, ZeroText),
        Int("P4", "101B", &CassaConf::gnP4101B, Zero),
        IndexedKeys("P4", Block::P4111),
        Int("P5", "10", &CassaConf::gnP510, [] { return VekOrZur(0, 128); }),
        StrPresetEmpty("P5", "11", &CassaConf::gstrP511, ZeroText),
        StrPresetEmpty("P5", "12", &CassaConf::gstrP512, ZeroText),
        Int("P5", "13", &CassaConf::gnP513, Zero),
        Str("P5", "14", &CassaConf::gstrP514, Empty),
        Str("P5", "15", &CassaConf::gstrP515, Empty),
        Str("P5", "16", &CassaConf::gstrP516, Empty),
        Int("P5", "17", &CassaConf::gnP517, [] { return VekOrZur(226, 224); }),
        StrPresetEmpty("P5", "18", &CassaConf::gstrP518, ZeroText),
        StrPresetEmpty("P5", "19", &CassaConf::gstrP519, ZeroText),
        Int("P6", "01A", &CassaConf::gnOpGenW12, [] { return std::int16_t{10}; }),
        Int("P6", "01G", &CassaConf::gnOpGenW10, [] { return std::int16_t{1}; }),
        Int("P6", "01M", &CassaConf::gnOpGenW11, [] { return std::int16_t{1}; }),
        Int("P6", "81S", &CassaConf::gnP681S, [] { return std::int16_t{1}; }),
        Int("P6", "81C", &CassaConf::gnP681C, [] { return std::int16_t{2}; }),
        Int("P6", "81F", &CassaConf::gnP681F, [] { return std::int16_t{1}; }),
        Int("P9", "10", &CassaConf::gnP910, [] { return VekOrZur(2, 3); }),
        Int("P9", "11", &CassaConf::gnP911, [] { return ConfigLevel::Instance().GetP911Default(1); }),
        Int("P9", "11_2", &CassaConf::gnP911_2, [] { return ConfigLevel::Instance().GetP911Default(2); }),
        Int("Communication", "hellotype", &CassaConf::gnHelloType,
            [] { return ConfigLevel::Instance().GetHelloTypeDefault(); }),
        Int("Communication", "PhoneBookIndex", &CassaConf::gnPhoneBookIndex, Zero),
        {"P9", "13", &CassaConf::gnCassaNum, Zero, nullptr, nullptr, Block::None, true},
        Int("P9", "14", &CassaConf::gnP914, Zero),
        Int("P9", "15", &CassaConf::gnP915, [] { return std::int16_t{224}; }),
        Int("P9", "20", &CassaConf::gnP920, [] { return VekOrZur(1, 0); }),
        Int("P9", "21", &CassaConf::gnP921, [] { return VekOrZur(20, 10); }),
        Int("P9", "22N", &CassaConf::gnP922N, [] { return std::int16_t{999}; }),
        Int("P9", "22F", &CassaConf::gnP922F, [] { return std::int16_t{999}; }),
        Int("P9", "22S", &CassaConf::gnP922S, [] { return std::int16_t{999}; }),
        Int("P9", "23", &CassaConf::gnP923, [] { return VekOrZur(0, 3); }),
        Int("P9", "30", &CassaConf::gnP930, [] { return VekOrZur(0, 1); }),
        Int("P0", "20A", &CassaConf::gnP020A, [] { return VekOrZur(18, 16); }),
        Int("P0", "20B", &CassaConf::gnP020B, [] { return std::int16_t{192}; }),
        Int("P0", "20C", &CassaConf::gnP020C, [] { return VekOrZur(34, 32); }),
        Int("P0", "20D", &CassaConf::gnP020D, Zero),
        Int("P0", "33", &CassaConf::gnP033, [] { return VekOrZur(0, 10); }),
        Int("P6", "30", &CassaConf::gnOpGenW1, [] { return std::int16_t{4}; }),
        Int("P3", "48(0)", &CassaConf::gnOpGenW2, Zero),
        Int("P3", "48(1)", &CassaConf::gnOpGenW3, Zero),
    };
    return entries;
}

// How many entries of each indexed block are in use for this model and register.
int VatCount() { return std::clamp<int>(ConfigLevel::Instance().GetMaxTabIva(), 0, 6); }
// Lines are counted from 1 and slot 0 of the array stays unused, so the ten slots hold at most
// nine lines. The clamp keeps a larger setting from indexing past the end; the footer and period
// counts follow the same scheme.
int HeaderCount() { return std::clamp<int>(gnNumRigheInt, 0, 9); }
int FooterCount() { return std::clamp<int>(gnNumRigheFin, 0, 2); }
// Asked about the current register's entry of the list (its firmware version), not
// the number it answers to on the line.
int PeriodCount() { return std::clamp<int>(ConfigLevel::Instance().GetNIconePeriodo(gnCassaAttiva), 0, 10); }

// The index is appended as plain digits: "16" with 0 gives "160", and "24" with 10 gives "2410".
std::string Indexed(const char* key, int i) { return key + std::to_string(i); }

// Cassa.txt read once per section; values as the profile read returns them.
class CassaFile {
public:
    explicit CassaFile(const std::filesystem::path& file) : file_(file) {}

    // An absent key gives no value, while a key with nothing after it gives an empty text; Str()
    // depends on that difference. The key is looked up in upper case, so "pg" is searched as "PG".
    std::optional<std::string> Get(const std::string& section, const std::string& key) {
        auto it = sections_.find(section);
        // A section is fetched at its first use and kept for the life of this object, so later
        // changes to the file are not seen in sections already fetched.
        if (it == sections_.end()) it = sections_.emplace(section, profile::GetSectionValues(file_, section)).first;
        auto v = it->second.find(ToUpperAscii(key));
        if (v == it->second.end()) return std::nullopt;
        // A line end converted twice leaves a CR inside the value. The writer refuses
        // line breaks, so kept as it is it would make every later save fail.
        std::string text = v->second.substr(0, kProfileBuffer - 1);
        std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        return text;
    }

    // An integer key: the default when absent or empty, or when the number does not
    // fit 16 bits; a text without a leading number reads as 0.
    std::int16_t Int(const std::string& section, const std::string& key, std::int16_t def) {
        auto v = Get(section, key);
        if (!v || v->empty()) return def;
        return static_cast<std::int16_t>(LeadingIntOrDefault(*v, std::numeric_limits<std::int16_t>::min(),
                                                             std::numeric_limits<std::int16_t>::max(), def));
    }

    // A text key: the value when one came back, else `preset` stays.
    void Str(const std::string& section, const std::string& key, const std::string& def, std::string& member) {
        // The default stands in just for an absent key. With default "0" and a member cleared
        // beforehand, a missing "11" gives "0", whereas "11=" leaves the member empty. An empty
        // default never overwrites the member.
        std::string v = Get(section, key).value_or(def);
        if (!v.empty()) member = v;
    }

private:
    std::filesystem::path file_;
    // Section name to its values, which are keyed by the upper-case key name.
    std::map<std::string, std::map<std::string, std::string>> sections_;
};

// "0" characters in front up to `width`; a longer code takes the default instead.
std::string ZeroFilled(const std::string& value, std::size_t width, const std::string& def) {
    // With width 3 and default "999", "7" becomes "007", an empty value becomes "000" and "1234"
    // becomes "999". The default is padded too, so an empty default gives all zeros. Taking the
    // smaller length below keeps the unsigned subtraction from wrapping when the default itself is
    // longer than the width.
    const std::string& v = value.size() > width ? def : value;
    return std::string(width - std::min(width, v.size()), '0') + v;
}

// Fills just the slots in use; the others keep what the freshly reset record holds.
void ReadBlock(Block block, CassaFile& in, CassaConf& conf) {
    switch (block) {
    case Block::Vat:
        for (int i = 0; i < VatCount(); ++i) {
            // VAT slots count from 0, unlike the other blocks. A rate missing from Cassa.txt comes
            // from the [Locale] section of setup.ini, under "VAT0" for the first slot, and is 0
            // when that is missing too.
            auto def = static_cast<std::int16_t>(profile::GetInt(gSetupIni, "Locale", Indexed("VAT", i), 0));
            conf.gnTabIva[static_cast<std::size_t>(i)] = in.Int("P0", Indexed("16", i), def);
        }
        break;
    case Block::Header:
    case Block::Footer: {
        bool header = block == Block::Header;
        int count = header ? HeaderCount() : FooterCount();
        for (int i = 1; i <= count; ++i) {
            std::string& line = header ? conf.gsIntScontrino[static_cast<std::size_t>(i)]
                                       : conf.gsIntScontrinoF[static_cast<std::size_t>(i)];
            line.clear();
            auto v = in.Get("P0", Indexed(header ? "21" : "23", i));
            // The first byte goes whatever it is, and the test for an empty value keeps substr
            // within range. A value of the mark alone gives an empty line, and a blank right after
            // the mark stays as the first character of the line.
            if (v && !v->empty()) line = v->substr(1);  // drop the mark byte
        }
        break;
    }
    case Block::Periods:
        for (int i = 1; i <= PeriodCount(); ++i) {
            auto k = static_cast<std::size_t>(i);
            conf.gnP024[k] = in.Int("P0", Indexed("24", i), 0);
            // The blank date mask must be in place before the two reads, because Str() leaves the
            // member as it is when the key is missing or empty.
            conf.gsP025[k] = conf.gsP026[k] = "__/__/__";
            in.Str("P0", Indexed("25", i), "", conf.gsP025[k]);
            in.Str("P0", Indexed("26", i), "", conf.gsP026[k]);
        }
        break;
    case Block::P4111:
        // Without a stored value each option takes its own number, so "1113" starts as 3; in the
        // Zur family each starts as 0.
        for (int i = 1; i <= kP4111Count; ++i)
            conf.gnP4111[static_cast<std::size_t>(i)] = in.Int("P4", Indexed("111", i), IsZurFamily() ? 0 : static_cast<std::int16_t>(i));
        break;
    case Block::None:
        break;
    }
}

// An integer as Cassa.txt holds it: plain decimal text without leading zeros.
std::string IntText(std::int16_t v) { return std::to_string(v); }

// Takes its counts and key prefixes to match ReadBlock, so a change to either function has to be
// made in both. Slots beyond the count are not written.
void WriteBlock(Block block, const CassaConf& conf, std::vector<profile::KeyWrite>& out) {
    switch (block) {
    case Block::Vat:
        for (int i = 0; i < VatCount(); ++i)
            out.push_back({"P0", Indexed("16", i), IntText(conf.gnTabIva[static_cast<std::size_t>(i)])});
        break;
    case Block::Header:
        // The mark is written even before an empty line, so the stored value is never empty and
        // reads back as an empty line.
        for (int i = 1; i <= HeaderCount(); ++i)
            out.push_back({"P0", Indexed("21", i), kLineMark + conf.gsIntScontrino[static_cast<std::size_t>(i)]});
        break;
    case Block::Footer:
        for (int i = 1; i <= FooterCount(); ++i)
            out.push_back({"P0", Indexed("23", i), kLineMark + conf.gsIntScontrinoF[static_cast<std::size_t>(i)]});
        break;
    case Block::Periods:
        for (int i = 1; i <= PeriodCount(); ++i) {
            auto k = static_cast<std::size_t>(i);
            out.push_back({"P0", Indexed("24", i), IntText(conf.gnP024[k])});
            out.push_back({"P0", Indexed("25", i), conf.gsP025[k]});
            out.push_back({"P0", Indexed("26", i), conf.gsP026[k]});
        }
        break;
    case Block::P4111:
        for (int i = 1; i <= kP4111Count; ++i)
            out.push_back({"P4", Indexed("111", i), IntText(conf.gnP4111[static_cast<std::size_t>(i)])});
        break;
    case Block::None:
        break;
    }
}

// Looks at the slots in use for the current model and register, so leftovers in higher slots do
// not count as a change.
bool BlocksDiffer(Block block, const CassaConf& a, const CassaConf& b) {
    // Both bounds are included. With no VAT rates in use the range runs from 0 to -1 and the loop
    // body is not entered, so nothing differs.
    auto differ = [](const auto& x, const auto& y, int from, int to) {
        for (int i = from; i <= to; ++i)
            if (x[static_cast<std::size_t>(i)] != y[static_cast<std::size_t>(i)]) return true;
        return false;
    };
    switch (block) {
    case Block::Vat: return differ(a.gnTabIva, b.gnTabIva, 0, VatCount() - 1);
    case Block::Header: return differ(a.gsIntScontrino, b.gsIntScontrino, 1, HeaderCount());
    case Block::Footer: return differ(a.gsIntScontrinoF, b.gsIntScontrinoF, 1, FooterCount());
    case Block::Periods:
        return differ(a.gnP024, b.gnP024, 1, PeriodCount()) || differ(a.gsP025, b.gsP025, 1, PeriodCount()) ||
               differ(a.gsP026, b.gsP026, 1, PeriodCount());
    case Block::P4111: return differ(a.gnP4111, b.gnP4111, 1, kP4111Count);
    case Block::None: return false;
    }
    return false;
}

}  // namespace

// 128 gives false, while 130 (bit A with bit G) and 0 (neither bit) both give true.
bool RS485FromP911(std::int16_t p911) { return (p911 & kP911RS485) != 0 || (p911 & kP911BitA) == 0; }

// Returns member pointers, not values, so the caller can apply them to either record. "P914"
// splits into section "P9" and key "14". The section letter must be a capital P, but the key
// ignores case, so "P4101a" is found and "p914" is not.
CassaParam FindCassaParam(std::string_view name) {
    // At least one character must follow the section, which also keeps both substr calls in range.
    if (name.size() < 3 || name[0] != 'P') return {};
    const std::string section(name.substr(0, 2));
    const std::string_view key = name.substr(2);
    for (const Entry& e : Entries()) {
        if (e.block != Block::None || section != e.section || !EqualsNoCase(key, e.key)) continue;
        return {e.intMember, e.strMember};
    }
    return {};
}

// The keyboard type is cleared here as well, along with the saved copy, so a comparison right
// after a reset finds no change.
void ResetCassaConf() {
    gCassaConf = CassaConf{};
    gCassaConfSaved = CassaConf{};
    gB90Indi.clear();
    gB90Pg.clear();
    gnB90Type = 0;
    gnTipoTastiera = 0;
}

std::filesystem::path CassaTxtPath() { return gCassaDir / "Cassa.txt"; }

// Besides `conf` this overwrites the keyboard type and the B90 globals, whichever record is passed
// in. The model, the current register and the receipt line counts must already be those of the
// register being read, since they select defaults and block sizes.
void ReadCassaTxt(const std::filesystem::path& file, CassaConf& conf) {
    CassaFile in(file);
    // Start from nothing of the previous register: every member at its pre-set value.
    std::int16_t cassaNum = conf.gnCassaNum;
    // This text is not in the file and the register number is never read from it, so both are
    // carried over the reset; otherwise each load would blank them.
    std::string p346 = conf.gstrP346;
    conf = CassaConf{};
    conf.gnCassaNum = cassaNum;
    conf.gstrP346 = p346;

    gnTipoTastiera = in.Int("Tastiera", "tipo", 0);
    // Str() does not touch its target when a key is missing or empty, so without clearing, the
    // keys of the previously loaded register would remain.
    gB90Indi.clear();
    gB90Pg.clear();
    in.Str("B90", "indi", "", gB90Indi);
    in.Str("B90", "pg", "", gB90Pg);
    gnB90Type = in.Int("B90", "type", 0);

    for (const Entry& e : Entries()) {
        if (e.block != Block::None) {
            ReadBlock(e.block, in, conf);
        } else if (e.writtenOnly) {
            // The member keeps the number carried over the reset above.
            continue;
        } else if (e.intMember) {
            conf.*e.intMember = in.Int(e.section, e.key, e.intDefault());
        } else {
            // What an empty value leaves: the pre-set value, else the default.
            conf.*e.strMember = e.presetEmpty ? std::string() : std::string(e.strDefault());
            // The default is passed again for the case of a missing key; for rows with presetEmpty
            // this is the step that brings "0" in.
            in.Str(e.section, e.key, e.strDefault(), conf.*e.strMember);
        }
    }
    // Padding comes after the loop, when the raw texts are in place. A missing "50C" becomes
    // "00000"; a missing "50P" becomes "999", or "000" in the Zur family.
    conf.gstrP050C = ZeroFilled(conf.gstrP050C, 5, "");
    conf.gstrP050P = ZeroFilled(conf.gstrP050P, 3, IsZurFamily() ? "" : "999");
}

// Takes the keyboard type and B90 values from the globals, not from `conf`, so they must belong to
// the same register as the record. Nothing goes to the file until the complete list is handed over
// at the end.
bool WriteCassaTxt(const std::filesystem::path& file, const CassaConf& conf) {
    std::vector<profile::KeyWrite> out;
    out.push_back({"Tastiera", "tipo", IntText(gnTipoTastiera)});
    out.push_back({"B90", "indi", gB90Indi});
    out.push_back({"B90", "pg", gB90Pg});
    out.push_back({"B90", "type", IntText(gnB90Type)});
    for (const Entry& e : Entries()) {
        if (e.block != Block::None)
            WriteBlock(e.block, conf, out);
        else if (e.intMember)
            out.push_back({e.section, e.key, IntText(conf.*e.intMember)});
        else
            out.push_back({e.section, e.key, conf.*e.strMember});
    }
    return profile::WriteStrings(file, out);
}

// The keyboard type and the B90 values lie outside both records, so editing them alone is not
// reported as a change.
bool TestGlbChange() {
    const CassaConf& a = gCassaConf;
    const CassaConf& b = gCassaConfSaved;
    // Compared by hand because it has no row in the table, so the loop below would miss it.
    if (a.gstrP346 != b.gstrP346) return true;
    for (const Entry& e : Entries()) {
        if (e.block != Block::None) {
            if (BlocksDiffer(e.block, a, b)) return true;
        } else if (e.intMember ? a.*e.intMember != b.*e.intMember : a.*e.strMember != b.*e.strMember) {
            return true;
        }
    }
    return false;
}

// The answer is taken before the question is asked, so it stays true even after the edits are
// dropped. When the user keeps them, this function leaves the saved copy as it is and writes no
// file.
bool GestGlbChange() {
    bool changed = TestGlbChange();
    if (changed && !AskSaveChanges()) {
        gCassaConf = gCassaConfSaved;
        // The link flag lives outside the record, so restoring the record does not bring it back;
        // without this step it could still reflect a P911 value that was just dropped.
        gLink.bRS485 = RS485FromP911(gCassaConf.gnP911);
    }
    return changed;
}

}  // namespace corvadet
