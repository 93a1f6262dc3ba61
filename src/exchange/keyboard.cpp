// The register keyboard both ways: the defined keys of the two key tables sent
// one per request ("79"), and the keys the register delivers ("20") stored into
// the key tables, which are written to the key file at the end of the read.
//
// Two models number their key positions by the keys' places on the keyboard:
// the PC sends them the key index + 1, and takes their positions through the
// keyboard layout file beside the program (section "Pos", key "K" and the
// position - 1, value row "|" column) as row x 16 + column + 1.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/cassaconf.h"
#include "core/configlevel.h"
#include "core/navigator.h"
#include "core/runstate.h"
#include "core/text.h"
#include "exchange/data_fields.h"
#include "exchange/keys.h"
#include "exchange/transfer.h"
#include "link/cmdqueue.h"
#include "link/cmdtarget.h"
#include "link/dispatch.h"
#include "link/frames.h"
#include "link/handlers.h"
#include "platform/numparse.h"
#include "platform/profile.h"
#include "store/keyconf.h"
#include "store/keyinit.h"
#include "store/keytables.h"

namespace corvadet {

namespace {

constexpr int kColumnsPerRow = 16;

bool KeysByPlace() {
    const std::string& model = ConfigLevel::Instance().CashType();
    return model == "VUREZAREVEZ" || model == "KORVANE";
}

KeyTable& Level(int level) { return level == 0 ? gaKeyLev0 : gaKeyLev1; }

// The position code of the key at `place` of the layout file; the place itself
// when the file or its key is missing or holds no "|"; nullopt when the row and
// column give no 16-bit position.
std::optional<std::int16_t> PositionOfPlace(std::int16_t place) {
    std::error_code ec;
    const std::filesystem::path programDir = std::filesystem::current_path(ec);
    if (ec) return place;
    const std::filesystem::path layout =
        programDir / (ConfigLevel::Instance().GetKeybLayoutFileBase() + "_" + std::to_string(gnTipoTastiera) + ".txt");
    const std::string value = profile::GetString(layout, "Pos", "K" + std::to_string(place - 1), "");
    const std::size_t bar = value.find('|');
    if (bar == std::string::npos) return place;
    const std::optional<int> row = ValIntWithin(std::string_view(value).substr(0, bar), INT16_MIN, INT16_MAX);
    const std::optional<int> column = ValIntWithin(std::string_view(value).substr(bar + 1), INT16_MIN, INT16_MAX);
    if (!row || !column) return std::nullopt;
    const std::int64_t position = std::int64_t{*row} * kColumnsPerRow + *column + 1;
    if (position < INT16_MIN || position > INT16_MAX) return std::nullopt;
    return static_cast<std::int16_t>(position);
}

int Ack(int result) {
    SendAck();
    return result;
}

int EndOfKeyboardRead() {
    gRunState.gbRxTastiera = false;
    InitKeyTables();
    // A batch read given a target gets the key file as every table read gets its table.
    if (!SaveKeyConf())
        ReportUnwrittenFile(gstrKeyConfFile.filename().string());
    else
        CopyToRequestTarget(gstrKeyConfFile.filename().string());
    EndTransferDisplay();
    DecAnsPending();
    return Ack(kDataTableDone);
}

std::string EndOfKeyboardSend() {
    EndTransferDisplay();
    DecAnsPending();
    return "*";
}

}  // namespace

std::string AnsTastiera() {
    StampLinkActivity();
    CmdRunState& s = gRunState;
    const std::int16_t keys = std::min<std::int16_t>(gnKeybKeys, kKeyTableSize - 1);
    // A keyboard without keys has nothing to walk.
    if (keys <= 0) return EndOfKeyboardSend();
    std::int16_t& index = s.gnTxKeyCur;
    index = std::max<std::int16_t>(index, 0);
    while (index < keys && !Level(s.gnTxKeyPhase)[index].bDefined) ++index;
    if (index >= keys) {
        if (s.gnTxKeyPhase != 0) return EndOfKeyboardSend();
        // The second level starts at its first key, defined or not.
        s.gnTxKeyPhase = 1;
        index = 0;
    }
    if (index == 0) {
        ShowTransferStatus("72");
        SetPGBRange(1, static_cast<std::int16_t>(keys + 1));
    }
    SetPGBValue(static_cast<std::int16_t>(index + 1));
    const KeyEntry& key = Level(s.gnTxKeyPhase)[index];
    const int position = KeysByPlace() ? index + 1 : key.nCodPos;
    const std::string answer = Format(TurnKeybTypePcToEcr(gnTipoTastiera), "0") + ":" +
                               Format(s.gnTxKeyPhase != 0 ? 1 : 0, "0") + ":" + Format(position, "0") + ":" +
                               Format(key.nCodFun, "0");
    ++index;
    return answer;
}

int SetDataTastiera() {
    StampLinkActivity();
    if (!gRunState.gbRxTastiera) return Ack(kDataNothingMore);
    if (gstrAnsData.starts_with('*')) return EndOfKeyboardRead();

    DataFields fields(gstrAnsData);
    std::int16_t type = 0, level = 0, position = 0, function = 0;
    if (!fields.NextI2(type) || !fields.NextI2(level) || !fields.NextI2(position) || !fields.NextI2(function)) {
        return kDataMalformed;
    }
    IncPGBValue();
    // Another keyboard type: its own key file fills the tables from here on.
    const std::int16_t variant = TurnKeybTypeEcrToPc(type);
    if (variant != gnTipoTastiera) {
        gnTipoTastiera = variant;
        LoadKeyConf();
    }
    std::optional<std::int16_t> code = position;
    if (KeysByPlace()) code = PositionOfPlace(position);
    // A position no key of the keyboard has is acknowledged and not stored.
    const std::int16_t index = code ? FindKeyIndex(*code) : std::int16_t{-1};
    if (index < 0) return Ack(kDataNothingMore);
    KeyEntry& key = Level(level)[static_cast<std::size_t>(index)];
    key.nCodFun = function;
    key.nFunIndex = FindFunIndex(function);
    key.bReceived = true;
    return Ack(kDataNothingMore);
}

}  // namespace corvadet
