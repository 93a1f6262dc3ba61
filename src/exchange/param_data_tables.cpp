// The small in-memory tables the register delivers: the capability record's
// current sizes ("57"), the receipt header and footer lines ("10") and the icon
// periods ("50"). Each frame is read whole before anything is stored.
#include <array>
#include <limits>
#include <optional>
#include <string>

#include "core/cassaconf.h"
#include "core/runstate.h"
#include "core/text.h"
#include "core/vekcassaconfig.h"
#include "exchange/param_fields.h"
#include "exchange/params.h"
#include "link/dispatch.h"
#include "platform/numparse.h"

namespace corvadet {

namespace {

// The current sizes "57" delivers, in wire order.
constexpr std::array<NumRange VEKCassaConfig::*, 16> kConfigSizes{
    &VEKCassaConfig::objNumOutsideComments, &VEKCassaConfig::objNumIcone,    &VEKCassaConfig::objNumIconeDisplay,
    &VEKCassaConfig::objNumMacro,           &VEKCassaConfig::objNumCausaliPag, &VEKCassaConfig::objNumTagliTicket,
    &VEKCassaConfig::objNumOperatori,       &VEKCassaConfig::objNumReparti,  &VEKCassaConfig::objNumPluDiretti,
    &VEKCassaConfig::objNumCamerieri,       &VEKCassaConfig::objNumTavoli,   &VEKCassaConfig::objNumPortate,
    &VEKCassaConfig::objNumClienti,         &VEKCassaConfig::objNumRigheDiff, &VEKCassaConfig::objNumRigheStorico,
    &VEKCassaConfig::objNumPlu,
};

// A size is a number and nothing else: a field that is not one refuses the
// frame rather than reading as 0.
std::optional<std::int32_t> StrictSize(std::string_view text) {
    const std::optional<double> v = WholeTextNumber(text, {});
    if (!v) return std::nullopt;
    const double whole = RoundHalfEven(*v);
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(whole);
}

bool StoreConfiguration(std::string_view data) {
    std::array<std::int32_t, kConfigSizes.size()> sizes{};
    FieldReader in(data);
    for (std::int32_t& size : sizes) {
        std::string_view text;
        if (!in.Text(text)) return false;
        const std::optional<std::int32_t> v = StrictSize(text);
        if (!v) return false;
        size = *v;
    }
    for (std::size_t i = 0; i < sizes.size(); ++i) (gVEKCassaConfig.*kConfigSizes[i]).lngCurVal = sizes[i];
    return true;
}

// Header lines first to first + count - 1 (or the footer lines) from the fields
// after the type.
bool StoreLines(FieldReader& in, std::string* first, int count) {
    std::array<std::string, 3> lines;
    for (int i = 0; i < count; ++i) {
        if (!in.Text(lines[static_cast<std::size_t>(i)])) return false;
    }
    for (int i = 0; i < count; ++i) first[i] = StoredText(lines[static_cast<std::size_t>(i)]);
    return true;
}

bool StoreIntScontrino(std::string_view data) {
    FieldReader in(data);
    std::string_view type;
    if (!in.Text(type)) return false;
    CassaConf& c = gCassaConf;
    if (type == "A") return StoreLines(in, &c.gsIntScontrino[1], 3);
    if (type == "B") return StoreLines(in, &c.gsIntScontrino[4], 3);
    if (type == "C") return StoreLines(in, &c.gsIntScontrino[7], 3);
    if (type == "F") return StoreLines(in, &c.gsIntScontrinoF[1], 2);
    return true;  // a type of no lines: nothing to store
}

// "ddmmyy" held as "dd/mm/yy".
std::string HeldDate(std::string_view ddmmyy) {
    const std::array<std::string_view, 3> parts = DateParts(ddmmyy);
    return StoredText(std::string(parts[0]) + "/" + std::string(parts[1]) + "/" + std::string(parts[2]));
}

constexpr std::int64_t kLastPeriodEntry = 10;

bool StoreIconePeriodo(std::string_view data) {
    FieldReader in(data);
    std::int64_t k = 0;
    std::int16_t icon = 0;
    std::string_view start;
    std::string_view end;
    if (!in.Number(IntType::kI2, k) || k < 0 || k > kLastPeriodEntry) return false;
    if (!in.Number(icon) || !in.Text(start) || !in.Text(end)) return false;
    const auto i = static_cast<std::size_t>(k);
    gCassaConf.gnP024[i] = icon;
    gCassaConf.gsP025[i] = HeldDate(start);
    gCassaConf.gsP026[i] = HeldDate(end);
    return true;
}

}  // namespace

int SetDataConfiguration() {
    return HandleParamFrame({&CmdRunState::gbRxConfig, true, FrameProgress::kSixteen}, gstrAnsData,
                            StoreConfiguration);
}

int SetDataIntScontrino() {
    return HandleParamFrame({&CmdRunState::gbRxIntScontrino, true, FrameProgress::kAdvance}, gstrAnsData,
                            StoreIntScontrino);
}

int SetDataIconePeriodo() {
    return HandleParamFrame({&CmdRunState::gbRxIconePeriodo, true, FrameProgress::kAdvance}, gstrAnsData,
                            StoreIconePeriodo);
}

}  // namespace corvadet
