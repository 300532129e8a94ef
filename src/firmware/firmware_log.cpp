/*
 * Holds exchange lines in memory and writes them in batches. open starts a fresh file with its
 * head lines, and exchange adds a line only while the file is open. flush writes the held lines in
 * one call, and both close paths flush first; closeWithTail also adds the rule and the end time.
 */
#include "firmware/firmware_log.h"

#include "platform/codepage.h"

namespace ostil::firmware {

namespace {
constexpr const char* kRule = "========================";
}

bool FirmwareLog::open(const std::string& path, const std::string& sendWord, const std::string& receiveWord) {
    held_.clear();
    heldBytes_ = 0;
    if (!file_.open(path)) return false;
    file_.writeLine(logDateTimeText(clock_.wallNow()));
    file_.writeLine(kRule);
    file_.writeLine(utf8ToCp1250(sendWord + "<=>" + receiveWord));
    return true;
}

void FirmwareLog::exchange(const std::string& sentHex, const std::string& reply) {
    if (!file_.isOpen()) return;
    held_.push_back(sentHex + "<=>" + reply);
    // Each line counts two more bytes for its CR LF.
    heldBytes_ += held_.back().size() + 2;
    if (heldBytes_ >= kBatchBytes) flush();
}

void FirmwareLog::flush() {
    file_.writeLines(held_);
    held_.clear();
    heldBytes_ = 0;
}

void FirmwareLog::closeWithTail() {
    if (!file_.isOpen()) return;
    flush();
    file_.writeLine(kRule);
    file_.writeLine(logDateTimeText(clock_.wallNow()));
    file_.close();
}

void FirmwareLog::close() {
    flush();
    file_.close();
}

}  // namespace ostil::firmware
