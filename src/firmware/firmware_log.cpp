#include "firmware/firmware_log.h"

#include "platform/codepage.h"

namespace ostil::firmware {

namespace {
constexpr const char* kRule = "========================";
}

bool FirmwareLog::open(const std::string& path, const std::string& sendWord, const std::string& receiveWord) {
    if (!file_.open(path)) return false;
    file_.writeLine(logDateTimeText(clock_.wallNow()));
    file_.writeLine(kRule);
    file_.writeLine(utf8ToCp1250(sendWord + "<=>" + receiveWord));
    return true;
}

void FirmwareLog::exchange(const std::string& sentHex, const std::string& reply) {
    file_.writeLine(sentHex + "<=>" + reply);
}

void FirmwareLog::closeWithTail() {
    if (!file_.isOpen()) return;
    file_.writeLine(kRule);
    file_.writeLine(logDateTimeText(clock_.wallNow()));
    file_.close();
}

}  // namespace ostil::firmware
