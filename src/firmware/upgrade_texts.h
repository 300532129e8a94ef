#pragma once
// What the firmware window and ostilctl tell the user about an upgrade run, in the
// language's texts: the question before it, and the status word and message after.
#include "form/user_interface.h"
#include "lang/language_table.h"
#include "link/engine_events.h"

#include <string>

namespace ostil::firmware {

// The question's first line: the estimate from the packet count where the language
// keeps its built-in text.
std::string durationLine(const lang::TLanguageTable& texts, int packets);
// The question asked before a run starts: No preselected, the stop icon.
form::Question upgradeQuestion(const lang::TLanguageTable& texts, int packets, bool hasEndPacket);

// The window's status word for how a run ended ("Finish", "ERROR" ...).
std::string endStatusWord(const link::TransferOutcome& outcome);
// The message that tells how a run ended; "" for the ends only ostilctl knows (a
// cable that did not come back, a stop by a signal).
std::string endMessage(const link::TransferOutcome& outcome, const lang::TLanguageTable& texts);

}  // namespace ostil::firmware
