/*
 * Answers capability questions by combining three inputs: the model row looked up by its code, one
 * firmware release for the whole run, and a separate version text per register. InitOffLine sets
 * the model and the run's release and then derives the flag array; until it has run, the release
 * is empty and the flags are false. SetCashVersion and SetProtoLevel fill the per-register slots
 * that the getters taking a register index read later. The run's release and a register's version
 * are independent, so a new getter must choose deliberately which one it tests.
 */
#include "core/configlevel.h"

#include <iostream>
#include <memory>

#include "core/configlevel_models.h"
#include "core/globals.h"
#include "core/program_end.h"
#include "core/text.h"
#include "core/uihost.h"
#include "core/vekcassaconfig.h"

namespace corvadet {

namespace {

// From this release on the register offers the newer options (customer groups,
// deferred-invoice pages, extended protocol, ...).
constexpr std::string_view kNewOptionsRelease = "R013000";
// Register versions up to these keep the older record and icon formats.
constexpr std::string_view kOldIconsVersion = "R022002";
constexpr std::string_view kOldPluVersion = "R022040";
// Unlike the two limits above, this is the first version that passes: R022020 is accepted, R022019
// is not.
constexpr std::string_view kP911BVersion = "R022020";

// Flags cleared for the late VEK set; every other model keeps all 31.
constexpr int kLateClearedFlags[] = {5, 7, 8, 11, 12, 14, 15, 17, 19, 20, 21, 22, 23, 25, 27, 28, 29};

// P020: the option letters a group may not offer; every other group offers all.
struct DisabledLetters {
    int group;
    std::string_view letters;
};
constexpr DisabledLetters kP020Disabled[] = {
    {1, "AB"},
    {2, "BF"},
    {3, "D"},
    {4, "ACDEFGH"},
};

// Models of the older family whose customer records may be of version 4, and
// the printers that always keep version 1.
constexpr std::string_view kClientType4Models[] = {"PELVA31", "VORTENA", "BRANDOLET"};
constexpr std::string_view kClientType1Models[] = {"VEK_PM58", "VEK_PM60", "VEK_PM80"};

template <std::size_t N>
bool Contains(const std::string_view (&list)[N], std::string_view s) {
    for (std::string_view item : list) {
        if (item == s) return true;
    }
    return false;
}

// Compares exact case and exactly one character, so an empty text, "a" or "AB" does not match 'A'.
bool IsLetter(std::string_view letter, char c) { return letter.size() == 1 && letter[0] == c; }

// Holds a pointer rather than the object itself, so that ResetConfigLevel can destroy the instance
// and the next Instance call builds a fresh one. References obtained before a reset must not be
// used after it.
std::unique_ptr<ConfigLevel>& SharedInstance() {
    static std::unique_ptr<ConfigLevel> instance;
    return instance;
}

}  // namespace

ConfigLevel& ConfigLevel::Instance() {
    std::unique_ptr<ConfigLevel>& instance = SharedInstance();
    if (!instance) instance = std::make_unique<ConfigLevel>();
    return *instance;
}

void ResetConfigLevel() { SharedInstance().reset(); }

// An unknown code leaves the model, release and flags as they were. The release is stored
// untrimmed, unlike the register versions, so a leading blank would make it sort below every "R"
// limit.
void ConfigLevel::InitOffLine(int cashModelCode, std::string_view release) {
    const CashModel* model = FindCashModelByCode(cashModelCode);
    if (model == nullptr) {
        if (gbInteractive) {
            Ui().MessageBox(std::string(kUnsupportedCashText), kMbCritical, "");
        } else {
            // Nobody may have to answer a box in an unattended run.
            std::cerr << kUnsupportedCashText << " (model code " << cashModelCode << ")\n";
        }
        RequestProgramEnd(kUnsupportedCashExitStatus);
        return;
    }
    modelCode_ = model->code;
    model_ = std::string(model->model);
    family_ = std::string(model->family);
    release_ = std::string(release);
    // Must follow the assignment of modelCode_, because the flags depend on IsLate, which looks
    // the model up by that code.
    InitCapabilities();
}

void ConfigLevel::SetCashVersion(int cassa, std::string_view version) {
    // Keeps slot 16 empty, which Version relies on when it redirects an index outside the table.
    if (cassa < 0 || cassa > 15) return;
    versions_[static_cast<std::size_t>(cassa)] = Trim(version);
}

void ConfigLevel::SetProtoLevel(int cassa, std::int16_t& level) {
    // Runs before the range check, so the caller's level is zeroed even for an index that is not
    // stored. The test for letter E looks at the run's release, not at this register's version.
    if (!GetP911Enable(cassa, 1, "E")) level = 0;
    if (cassa < 0 || cassa > 15) return;
    protoLevels_[static_cast<std::size_t>(cassa)] = level;
}

std::int16_t ConfigLevel::GetProtoLevel(int cassa) const {
    if (cassa < 0 || cassa > 15) return 0;
    return protoLevels_[static_cast<std::size_t>(cassa)];
}

// A group missing from the table offers everything, and so does a letter text that is not one
// character long. For example, group 2 refuses "B" but accepts "A".
bool ConfigLevel::GetP020Enable(int group, std::string_view letter) const {
    for (const DisabledLetters& d : kP020Disabled) {
        if (d.group == group) {
            return !(letter.size() == 1 && d.letters.find(letter[0]) != std::string_view::npos);
        }
    }
    return true;
}

// Here an unknown group is refused, the opposite of GetP020Enable.
bool ConfigLevel::GetP121Enable(int group, std::string_view letter) const {
    if (group == 1) return true;
    if (group == 2) {
        if (IsLetter(letter, 'A')) return true;
        if (IsLetter(letter, 'B')) return ReleaseAtLeast(kNewOptionsRelease);
    }
    return false;
}

std::int16_t ConfigLevel::GetP911Default(int group) const { return group == 1 ? 136 : 0; }

bool ConfigLevel::GetP915Enable(std::string_view letter) const { return !IsLetter(letter, 'G'); }

bool ConfigLevel::GetP517Enable(std::string_view letter) const {
    if (letter.size() != 1) return false;
    if (letter[0] >= 'A' && letter[0] <= 'D') return true;
    if (letter[0] >= 'E' && letter[0] <= 'G') return ReleaseAtLeast(kNewOptionsRelease);
    return false;
}

bool ConfigLevel::GetClientGroupsEnable() const { return ReleaseAtLeast(kNewOptionsRelease); }

bool ConfigLevel::GetDeferredInvoicePagesEnable() const { return ReleaseAtLeast(kNewOptionsRelease); }

std::int16_t ConfigLevel::GetDeptVATDefault() const { return GetMaxTabIva(); }

std::int16_t ConfigLevel::GetMaxTabIva() const { return 5; }

std::int16_t ConfigLevel::GetHelloTypeDefault() const { return 1; }

std::int16_t ConfigLevel::GetP019Default(int group) const {
    if (group == 0 && family_ == "ZUR") return 32;
    return 0;
}

std::int16_t ConfigLevel::GetP312Default() const { return 0; }

std::string ConfigLevel::GetFunCodeFileBase() const { return "Cod" + std::to_string(modelCode_); }

std::string ConfigLevel::GetKeybLayoutBase() const {
    const CashModel* model = FindCashModelByCode(modelCode_);
    return std::to_string(model != nullptr ? model->layout : 0);
}

std::string ConfigLevel::GetKeybLayoutFileBase() const { return "klay" + GetKeybLayoutBase(); }

std::string ConfigLevel::GetKeybConfFileBase() const { return "Keyb" + std::to_string(modelCode_); }

std::int16_t ConfigLevel::GetNKeybConf() const {
    const CashModel* model = FindCashModelByCode(modelCode_);
    return model != nullptr ? model->confs : 0;
}

std::int16_t ConfigLevel::GetMaxDescrLen(std::int32_t kind) const {
    const CashModel* model = FindCashModelByCode(modelCode_);
    // A nonzero length in the model row applies to every kind; zero sends the question on to the
    // capability record, as does an unknown model code.
    if (model != nullptr && model->descrLen != 0) return model->descrLen;
    // The VEK registers report their lengths in the capability record.
    const VEKCassaConfig& record = gVEKCassaConfig;
    switch (kind) {
        case 0: return record.bytRepDescl;
        case 1: return record.bytPluDescl;
        case 2: return record.bytScoDescl;
        case 3: return record.bytIcoDescl;
        case 4: return record.bytIntSconl;
        case 5: return record.bytFinSconl;
        default: return record.bytDescLen;
    }
}

std::int16_t ConfigLevel::GetNMessaggiIcone(int cassa) const {
    // R022002 gives 6 and R022003 gives 10; a register with no version yet also gets 10.
    return VersionSetAndAtMost(cassa, kOldIconsVersion) ? 6 : 10;
}

std::int16_t ConfigLevel::GetNLineeMessaggioIcone(int /*cassa*/) const { return 5; }

std::int16_t ConfigLevel::GetNCharLineaMessaggioIcone(int /*cassa*/) const {
    // Kind 3 is the icon length, so a VEK model with its own length in the model row uses that
    // before the capability record.
    return family_ == "VEK" ? GetMaxDescrLen(3) : 9;
}

std::int16_t ConfigLevel::GetNIconePeriodo(int cassa) const {
    return VersionSetAndAtMost(cassa, kOldIconsVersion) ? 6 : 10;
}

std::int16_t ConfigLevel::GetFastPLUCodeLen(int cassa) const {
    // An empty version counts as an old one here.
    return Version(cassa) <= kOldIconsVersion ? 12 : 13;
}

std::int16_t ConfigLevel::GetClientType(int cassa) const {
    const std::string& version = Version(cassa);
    if (Contains(kClientType4Models, model_)) {
        // Testing the empty and newest cases first leaves only known versions up to R022040 for
        // the next line: R022041 gives 4, R022003 to R022040 give 3, and R022002 or older gives 1.
        if (version.empty() || version > kOldPluVersion) return 4;
        return version <= kOldIconsVersion ? 1 : 3;
    }
    if (Contains(kClientType1Models, model_)) return 1;
    return VersionSetAndAtMost(cassa, kOldIconsVersion) ? 1 : 3;
}

std::int16_t ConfigLevel::GetPLUType(int cassa) const {
    // R022040 still gives 0, R022041 gives 1, and an unknown version counts as new.
    return VersionSetAndAtMost(cassa, kOldPluVersion) ? 0 : 1;
}

bool ConfigLevel::B72Extension(int n, int cassa) const {
    // The release is not checked again here, because SetProtoLevel already stored 0 where the
    // extended protocol is not allowed. An index outside 0 to 15 reads as level 0 and yields
    // false.
    return (n == 1 || n == 2) && GetProtoLevel(cassa) > 0;
}

bool ConfigLevel::C24Extension(int n, int cassa) const { return B72Extension(n, cassa); }

// The register index matters only for group 2, letter B; the other release checks use the run's
// release. Group 1 accepts letters it does not name, while group 2 refuses them.
bool ConfigLevel::GetP911Enable(int cassa, int group, std::string_view letter) const {
    if (group == 1) {
        if (IsLetter(letter, 'E')) return ReleaseAtLeast(kNewOptionsRelease);
        return true;
    }
    if (group == 2) {
        if (IsLetter(letter, 'A')) return ReleaseAtLeast(kNewOptionsRelease);
        if (IsLetter(letter, 'B')) {
            const std::string& version = Version(cassa);
            // An unknown version passes, so the option is withheld only from a register known to
            // be older.
            return !(!version.empty() && version < kP911BVersion);
        }
    }
    return false;
}

void ConfigLevel::InitCapabilities() {
    // Setting every flag first lets a repeated call switch models without keeping flags cleared
    // for the previous one.
    capabilities_.fill(true);
    if (IsLate()) {
        // The array access is unchecked, so each number in the cleared list must stay below
        // kCapabilityCount.
        for (int index : kLateClearedFlags) capabilities_[static_cast<std::size_t>(index)] = false;
    }
}

bool ConfigLevel::GetCapability(std::int32_t index) const {
    if (index < 0 || index >= kCapabilityCount) return false;
    return capabilities_[static_cast<std::size_t>(index)];
}

std::int16_t ConfigLevel::GetNumScoMag() const { return IsLate() ? 4 : 20; }

// An empty release sorts before any limit, so the newer options stay off until a release is set.
bool ConfigLevel::ReleaseAtLeast(std::string_view release) const { return release_ >= release; }

bool ConfigLevel::IsLate() const {
    const CashModel* model = FindCashModelByCode(modelCode_);
    // A code without a model row counts as not late and keeps the full flag set.
    return model != nullptr && model->late;
}

// Returns a reference into the slot, so a later SetCashVersion for the same register changes the
// text the caller sees.
const std::string& ConfigLevel::Version(int cassa) const {
    // Callers pass 0 to 16; anything else reads as the never-written slot 16.
    if (cassa < 0 || cassa >= kConfigLevelRegisters) cassa = kConfigLevelRegisters - 1;
    return versions_[static_cast<std::size_t>(cassa)];
}

bool ConfigLevel::VersionSetAndAtMost(int cassa, std::string_view version) const {
    const std::string& v = Version(cassa);
    // The empty test is needed because an empty text sorts before every version and would
    // otherwise select the old formats. GetFastPLUCodeLen wants that result and compares directly
    // instead.
    return !v.empty() && v <= version;
}

// False before a model is selected, since the family is still empty; asking also creates the
// shared instance.
bool IsVekFamily() { return ConfigLevel::Instance().CashFamily() == "VEK"; }

bool IsZurFamily() { return ConfigLevel::Instance().CashFamily() == "ZUR"; }

}  // namespace corvadet
