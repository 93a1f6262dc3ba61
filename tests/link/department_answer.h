// A register that asks for the departments after their send, and the PC's
// stand-in answer to that request, which ends the table at once and notes
// which register asked.
#pragma once

#include <string>
#include <vector>

#include "core/linkrec.h"
#include "link/cmdqueue.h"
#include "link/handlers.h"
#include "regsim/greeting.h"
#include "regsim/simulator.h"

namespace corvadet::test {

// The registers whose department requests were answered, in order.
inline std::vector<int> gDepartmentsAnswered;

inline std::string AnswerDepartments() {
    gDepartmentsAnswered.push_back(gLink.nCassa);
    DecAnsPending();
    return "*";
}

inline const HandlerRow kDepartmentAnswerRows[] = {{'B', "80", AnswerDepartments, nullptr}};

// The register's side: the department send is acknowledged and followed by
// the request for the first record.
inline regsim::Reaction AskForDepartments(const regsim::Received& r) {
    regsim::Reaction reaction;
    if (r.kind == regsim::EventKind::kFrame && r.frame.body == "0;*2;+4;*F;*3;") {
        reaction.answer = regsim::Answer::kAck;
        reaction.frames.emplace_back(regsim::RequestBody('B', "80"));
    }
    return reaction;
}

}  // namespace corvadet::test
