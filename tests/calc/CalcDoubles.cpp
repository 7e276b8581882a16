/*
 * Moves codes in and out of the global check message list: the stage double appends its scripted
 * codes, and the two helpers read or replace the list.
 */
#include "CalcDoubles.h"

#include "model/CheckMessages.h"
#include "model/Globals.h"

namespace kvtest {

bool TStagesDouble::CalcStrControl(kv6::TTheCalc&) {
    Calls.push_back("CalcStrControl");
    for (int code : StrMessages) kv6::AddCheckMessage(code, -1, -1, -1, -1);
    return StrResult;
}

std::vector<int> MessageCodes() {
    std::vector<int> codes;
    // Entries start at 1.
    for (int i = 1; i <= kv6::nMsg; ++i) codes.push_back(kv6::MsgList[i].Code);
    return codes;
}

void SetMessages(const std::vector<int>& codes) {
    kv6::nMsg = 0;
    for (int code : codes) kv6::AddCheckMessage(code, -1, -1, -1, -1);
}

} // namespace kvtest
