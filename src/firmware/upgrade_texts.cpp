/*
 * Builds what the user is told about an upgrade run from a language table's "Message" texts:
 * durationLine feeds upgradeQuestion, while endStatusWord and endMessage read a TransferOutcome's
 * kind, reason and messageId.
 */
#include "firmware/upgrade_texts.h"

#include "firmware/hex_file.h"
#include "firmware/loader_engine.h"
#include "lang/door_phone_texts.h"

#include <algorithm>
#include <cmath>

namespace ostil::firmware {
namespace {

std::string message(const lang::TLanguageTable& texts, int key) { return texts.text("Message", key); }

}  // namespace

std::string durationLine(const lang::TLanguageTable& texts, int packets) {
    const std::string& line = texts.text("Message", 32);
    // The estimate replaces key 32 only while it still holds its built-in text; if the list has no
    // such entry, the estimate is used too.
    for (const lang::LanguageText& t : texts.list()) {
        if (t.section != "Message" || t.key != 32) continue;
        if (line != t.builtIn) return line;  // a language file's own text stays
        break;
    }
    // The loader's boot time comes on top of the packets; a second is plenty for it.
    const double seconds = estimatedUpgradeSeconds(packets) + 1.0;
    if (seconds < 90) {
        // Rounds to the nearest 5 seconds with 5 as the floor: 37.4 s gives lround(7.48) = 7, so
        // 35; 2.0 s gives 0, raised to 5.
        const int rounded = std::max(5, static_cast<int>(std::lround(seconds / 5)) * 5);
        return "Upgrade time is about " + std::to_string(rounded) + " seconds.";
    }
    // From 90 s on, whole minutes: 150 s gives lround(2.5) = 3.
    return "Upgrade time is about " + std::to_string(std::lround(seconds / 60)) + " minutes.";
}

form::Question upgradeQuestion(const lang::TLanguageTable& texts, int packets, bool hasEndPacket) {
    form::Question q;
    q.caption = message(texts, 31);
    q.text = durationLine(texts, packets) + "\n" + message(texts, 33) + "\n" + message(texts, 34) + "\n\n" +
             message(texts, 35);
    // The run ends as the loader's protocol has it, but the user should know first.
    if (!hasEndPacket) q.text = std::string(kNoEndRecordWarning) + "\n\n" + q.text;
    q.icon = form::MessageIcon::Error;
    q.defaultButton = form::Answer::No;
    return q;
}

std::string endStatusWord(const link::TransferOutcome& outcome) {
    if (outcome.ok()) return "Finish";
    if (outcome.reason == link::FailReason::NoAnswer)
        return outcome.messageId == kNoReadyAnswerMessage ? "Error conection" : "ERROR/TIME";
    return "ERROR";
}

std::string endMessage(const link::TransferOutcome& outcome, const lang::TLanguageTable& texts) {
    // A refused end ignores messageId and uses the stored firmware-error text.
    if (outcome.kind == link::OutcomeKind::Failed && outcome.reason == link::FailReason::Refused)
        return texts.stored(lang::doorphone::kFirmwareErrorText);
    if (outcome.messageId == kNoReadyAnswerMessage)
        return message(texts, kNoReadyAnswerMessage) + "\r\n" + message(texts, kNoReadyAnswerMessage + 1);
    return outcome.messageId ? message(texts, outcome.messageId) : std::string();
}

}  // namespace ostil::firmware
