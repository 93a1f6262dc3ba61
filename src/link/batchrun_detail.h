// What the request handlers of the batch runner share. Each handler carries
// out one kind of request for the working register, reading the request text
// from gstrSwR and its target from gstrReqFile, and returns whether the
// request was accepted.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "link/builder.h"

namespace corvadet {
class ClientM;
}

namespace corvadet::batchrun {

// A run-time error of a request (a range without ":", a file that cannot be
// copied): the runner writes batch error 004 and skips the request.
class RequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The range of a request text, from its third character: the first value,
// ":" and the last. None when the text is only its code; a RequestError when
// it holds no ":".
struct Range {
    std::string from;
    std::string to;
};
bool RequestRange(std::string_view request, Range& range);

// The request's target; empty when none is given.
std::filesystem::path Target();
bool HasTarget();

// Gives false, the result of a refused request, after writing batch error 003
// unless the request has written a batch error already (an import's 008, a
// refused text's 003): one line says why a request did not run.
bool RefuseRequest();

// Give false after batch error 003 with one line naming the request and why
// it is refused: a text holding ";" or a control byte, a request code this
// program does not know, a request cut at the configuration's value length.
bool RefuseRequestText();
bool RefuseUnknownRequest();
bool RefuseCutRequest();

// Gives false after batch error 003 for a read of the register's settings
// given a target: such a read writes no file the target could receive.
bool RefuseSettingsTarget();

// Gives false after batch error 003 for an import that failed, whatever the
// importer wrote of its own (the sorted imports write 008 first): the log
// says both that the file was not taken and that the request did not run.
bool RefuseFailedImport();

// The register of the run that stands where the single shared copy of a file
// is sent or imported: the first register the run takes (configured and
// enabled, lowest index). True when the working register is it.
bool WorksOnFirstRegister();

// The fast PLU stream of the running request has begun on an earlier
// register of the run and reaches the working register too.
bool FastPLUStreamBegun();

// The runner's customer file manager, in the record version of the working
// register (set by each request).
ClientM& RunnerClients();

// The requests that import a table and then send it: "*m", "*W", "*Q", "*Y",
// "*F", "^e", "^d", "^f" (batchimport.cpp).
bool SendP4111();
bool SendP4101();
bool SendBollini();
bool SendScoMag();
bool SendReparti();
bool SendRepFid();
bool SendSubFid();
bool SendCirCli();

// The sorted files: customers "*M", offers "*L", PLU items "*G" and the fast
// PLU file "#z" (batchfiles.cpp).
bool SendClienti();
bool SendOfferte();
bool SendPLU();
bool SendFastPLU();

// The history "#H" (batchhist.cpp).
bool LoadHistory();

}  // namespace corvadet::batchrun
