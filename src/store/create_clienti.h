// The default customer file of the working register folder.
#pragma once

namespace corvadet {

// Makes sure the working register folder holds Clienti.txt in the record version of
// the working register (an existing file keeps its customers; a missing one is created
// empty). With sample data asked for (gbFillSample), appends the customers 1 to
// gnNumClienti named "Cliente " and their number. Failures end it silently, as every
// table creator does.
void CreateClienti();

}  // namespace corvadet
