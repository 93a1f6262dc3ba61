// The operator and waiter cards a register reads ("60", "61"): their values
// into memory for the operator and waiter windows, which show the card once its
// arrival flag is set at the end of the read. A frame is read whole before the
// values change.
#include <array>
#include <string>

#include "core/runstate.h"
#include "exchange/param_fields.h"
#include "exchange/params.h"
#include "link/dispatch.h"

namespace corvadet {

namespace {

bool StoreCardOpe(std::string_view data) {
    FieldReader in(data);
    std::string numero, chiave, date;
    std::array<std::int16_t, 7> values{};
    if (!in.Text(numero) || !in.Text(chiave)) return false;
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (!in.Number(values[i])) return false;
    }
    if (!in.Text(date)) return false;
    gsCardOpeNumero = std::move(numero);
    gsCardOpeChiave = std::move(chiave);
    gnCardOpeValori = values;
    gsCardOpeData = std::move(date);
    gsCardOpeTesto.clear();
    return true;
}

bool StoreCardCam(std::string_view data) {
    FieldReader in(data);
    std::string numero, chiave, date;
    std::array<std::int64_t, 3> counts{};
    std::array<std::int16_t, 4> values{};
    if (!in.Text(numero) || !in.Text(chiave)) return false;
    for (std::int64_t& count : counts) {
        if (!in.Number(IntType::kI4, count)) return false;
    }
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (!in.Number(values[i])) return false;
    }
    if (!in.Text(date)) return false;
    gsCardCamNumero = std::move(numero);
    gsCardCamChiave = std::move(chiave);
    glCardCamClienti = static_cast<std::int32_t>(counts[0]);
    glCardCamArticoli = static_cast<std::int32_t>(counts[1]);
    glCardCamVendite = static_cast<std::int32_t>(counts[2]);
    gnCardCamValori = values;
    gsCardCamData = std::move(date);
    return true;
}

}  // namespace

int SetDataCardOpe() {
    return HandleParamFrame({&CmdRunState::gbRxCardOpe, true, FrameProgress::kNone, EndMark::kStar,
                             [] { gbCardOpeRx = true; }},
                            gstrAnsData, StoreCardOpe);
}

int SetDataCardCam() {
    return HandleParamFrame({&CmdRunState::gbRxCardCam, true, FrameProgress::kNone, EndMark::kStar,
                             [] { gbCardCamRx = true; }},
                            gstrAnsData, StoreCardCam);
}

}  // namespace corvadet
