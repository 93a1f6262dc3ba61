#include "store/import_encoding.h"

namespace corvadet {

// Least behaviour until the conversion is built: every file is taken byte for byte.
ImportEncoding ImportBytesToAnsi(std::string&) { return {}; }

std::string DescribeUnmappedCharacter(const ImportEncoding& result) {
    return "line " + std::to_string(result.line) + " holds a character the register cannot print";
}

}  // namespace corvadet
