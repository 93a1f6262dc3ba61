// What the parameter answers and the parameter data handlers share: when an
// optional field of a block is on the wire, how a frame's fields are read, and
// the steps every parameter data handler takes around its own storing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/runstate.h"
#include "exchange/delivered.h"

namespace corvadet {

// When a field of a parameter block is on the wire.
enum class ParamWhen : std::uint8_t {
    kAlways,
    kVurezarevez,       // the model "VUREZAREVEZ"
    kVek,               // the VEK family
    kVekOrVurezarevez,  // either
    kExtension1,        // the extended link-settings block, first extra field
    kExtension2,        // the same, second extra field
};

// Which side asks: the answers test the extension with B72Extension, the data
// handlers with C24Extension, each for the current register.
enum class ParamSide : std::uint8_t { kAnswer, kData };

bool ParamPresent(ParamWhen when, ParamSide side);

// The fields of a data part in order, each closed by ":" (delivered.h).
class FieldReader {
public:
    explicit FieldReader(std::string_view data) : data_(data) {}

    // The next field's text; false when no ":" closes it.
    bool Text(std::string_view& field) { return NextField(data_, at_, field); }
    bool Text(std::string& field);
    // The next field as a whole number of `type`; false when it is not closed
    // or its value does not fit.
    bool Number(IntType type, std::int64_t& value);
    bool Number(std::int16_t& value);
    bool Skip() {
        std::string_view ignored;
        return Text(ignored);
    }
    // Whether a further field closed by ":" follows.
    bool More() const { return data_.find(':', at_) != std::string_view::npos; }

private:
    std::string_view data_;
    std::size_t at_ = 0;
};

// A text received for the settings record: CR and LF blanked (Cassa.txt keeps
// one value per line; a line break in one value would fail every later save).
std::string StoredText(std::string_view received);
// A date field "ddmmyy" as received: its first two characters, the next two and
// its last two (a shorter field gives what it has).
std::array<std::string_view, 3> DateParts(std::string_view ddmmyy);

// Values joined by ":", nothing after the last.
std::string JoinFields(const std::vector<std::string>& values);

// What a parameter data handler does around the storing of one frame.
enum class FrameProgress : std::uint8_t {
    kNone,
    kAdvance,  // the bar advances by one per data frame
    kSixteen,  // the bar is set to 16 per data frame
};
enum class EndMark : std::uint8_t {
    kStar,       // a data part beginning with "*" ends the read
    kFieldStar,  // only a first field of exactly "*" does
};
struct ParamFrame {
    bool CmdRunState::* flag = nullptr;  // the read-request flag
    bool display = false;                // the end clears the status text and ends the bar
    FrameProgress progress = FrameProgress::kNone;
    EndMark end = EndMark::kStar;
    void (*atEnd)() = nullptr;           // what the end sets besides the flag
};

// Stores one data frame's values; false when the frame cannot be read, and
// then nothing at all is stored.
using FrameStore = bool (*)(std::string_view data);

// One frame: the last-activity stamp; a frame while the read is not armed is
// acknowledged and dropped; the end frame disarms the read, counts the
// command's answer and returns kDataTableDone; any other frame is stored whole
// or, when it cannot be read, refused (kDataMalformed, no ACK). Every frame
// taken is acknowledged after what it changed, so the ACK of a frame that
// switches the line's RS-485 mode goes out in the new mode.
int HandleParamFrame(const ParamFrame& frame, std::string_view data, FrameStore store);

}  // namespace corvadet
