/*
 * Turns a received frame into the register's stored identity. ChkFrame checks length and checksum
 * and hands the body to TakeIdentBody, which keeps the raw text, has ParseIdentAnswer split it,
 * and copies the result into the shared gnIdent and gstrIdent values. Those must be set before
 * GestHelloErr runs, since it takes no argument and reads the error bits from gnIdentErr.
 */
#include "link/identanswer.h"

#include <array>

#include "core/cassalist.h"
#include "core/langtext.h"
#include "core/logs.h"
#include "core/navigator.h"
#include "core/text.h"
#include "core/uihost.h"
#include "link/frames.h"
#include "core/identity.h"
#include "core/linkrec.h"
#include "platform/numparse.h"

namespace corvadet {

namespace {

constexpr std::string_view kIdentPrefix = "A01";
constexpr std::string_view kCommFormKey = "K_FRMCOMM";

// Positions (from 0) of the fixed fields.
constexpr std::size_t kLevelAt = 4;
constexpr std::size_t kErrAt = 8;
constexpr std::size_t kStatusAt = 12;
constexpr std::size_t kNum4At = 16;
constexpr std::size_t kNumberWidth = 3;
// Where the ":" after the further number stands when the answer has one.
constexpr std::size_t kNum4EndAt = 19;

// Error bits the register reports with a text, in the order they are listed.
struct ErrBitText {
    int bit;
    std::string_view key;
};
constexpr std::array<ErrBitText, 5> kErrBitTexts{{
    {64, "1"},
    {32, "2"},
    {16, "3"},
    {4, "5"},
    {2, "6"},
}};
constexpr int kErrBitsMask = 127;

// Three characters read as a number; one that does not fit a word ("9e9" reads
// as nine billion) counts as 0 rather than being narrowed.
std::int16_t Number(std::string_view body, std::size_t at) {
    // A position past the end would make substr throw, so a body too short for the field yields 0
    // here.
    if (at >= body.size()) return 0;
    return static_cast<std::int16_t>(ValInt(body.substr(at, kNumberWidth), INT16_MIN, INT16_MAX, 0));
}

// The text from `at` up to the next ":"; false when there is none.
bool TakeField(std::string_view body, std::size_t& at, std::string& field) {
    const std::size_t colon = body.find(':', at);
    if (colon == std::string_view::npos) return false;
    field = body.substr(at, colon - at);
    at = colon + 1;
    return true;
}

}  // namespace

std::optional<IdentAnswer> ParseIdentAnswer(std::string_view body) {
    if (body.substr(0, kIdentPrefix.size()) != kIdentPrefix) return std::nullopt;
    IdentAnswer id;
    id.level = Number(body, kLevelAt);
    id.err = Number(body, kErrAt);
    id.status = Number(body, kStatusAt);

    const std::size_t firstColon = body.size() > kNum4At ? body.find(':', kNum4At) : std::string_view::npos;
    if (firstColon == std::string_view::npos) return std::nullopt;
    std::size_t at = kNum4At;
    // Only the colon's position decides. In "A01:001:064:000:005:X:Y:Z:W" it stands at 19, so num4
    // is 5 and text1 starts at 20; with the first colon at 21, text1 is the five characters from
    // 16 and num4 stays 0.
    if (firstColon == kNum4EndAt) {
        id.num4 = Number(body, kNum4At);
        at = kNum4EndAt + 1;
    }
    std::string text2;
    std::string text3;
    // Each call moves at past its colon, so the calls must run in the order of the texts; an empty
    // field still counts as present.
    if (!TakeField(body, at, id.text1) || !TakeField(body, at, text2) || !TakeField(body, at, text3)) {
        return std::nullopt;
    }
    id.text2 = Trim(text2);
    id.text3 = Trim(text3);
    id.text4 = Trim(body.substr(at));
    return id;
}

int ChkFrame() {
    const std::string& frame = gLink.strRxFrame;
    if (frame.size() < MinRxFrameLength(gLink.bRS485)) return -1;
    if (!RxChecksumHolds(frame)) {
        TraceLinkErr("BadChks");
        return -1;
    }
    return TakeIdentBody(RxFrameBody(frame, gLink.bRS485));
}

int TakeIdentBody(const std::string& body) {
    gstrIdentBody = body;

    int r = -1;
    bool fieldMissing = false;
    if (gstrIdentBody.starts_with(kIdentPrefix)) {
        const std::optional<IdentAnswer> id = ParseIdentAnswer(gstrIdentBody);
        // The fields are copied only after a complete parse, so an answer with a missing field
        // leaves the earlier identity values standing, though gstrIdentBody already holds the new
        // body.
        if (id) {
            gnIdentLevel = id->level;
            gnIdentErr = id->err;
            gnIdentStatus = id->status;
            gnIdentNum4 = id->num4;
            gstrIdent1 = id->text1;
            gstrIdent2 = id->text2;
            gstrIdent3 = id->text3;
            gstrIdent4 = id->text4;
            WriteCassaCur();
            GestHelloErr();
            r = 0;
        } else {
            fieldMissing = true;
        }
    }
    if (!fieldMissing && gstrFormKey == kCommFormKey) Ui().ShowCommData();
    return r;
}

void GestHelloErr() {
    const int bits = gnIdentErr & kErrBitsMask;
    if (bits == 0) return;
    std::string text;
    for (const ErrBitText& e : kErrBitTexts) {
        if ((bits & e.bit) != 0) text += " " + GetLangText("Errori", e.key);
    }
    // With gnIdentErr 73 (64 + 8 + 1) only 64 finds a text; with 9 none does, and the report ends
    // here.
    if (text.empty()) return;
    Ui().AddError(GetLangText("Msg", "2") + " - " + text, true);
    WriteLogErr(kErrIdentity);
    SetPGBValue(-1);
}

}  // namespace corvadet
