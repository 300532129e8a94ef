#include "firmware/firmware_log.h"

#include "platform/codepage.h"

#include <cerrno>
#include <cstring>

namespace ostil::firmware {

namespace {
constexpr const char* kRule = "========================";
}

bool FirmwareLog::open(const std::string& path, const std::string& sendWord, const std::string& receiveWord) {
    close();
    error_.clear();
    std::remove(path.c_str());
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error_ = std::strerror(errno);
        return false;
    }
    line(logDateTimeText(clock_.wallNow()));
    line(kRule);
    line(utf8ToCp1250(sendWord + "<=>" + receiveWord));
    return true;
}

void FirmwareLog::exchange(const std::string& sentHex, const std::string& reply) { line(sentHex + "<=>" + reply); }

void FirmwareLog::closeWithTail() {
    if (!file_) return;
    line(kRule);
    line(logDateTimeText(clock_.wallNow()));
    close();
}

void FirmwareLog::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void FirmwareLog::line(const std::string& bytes) {
    if (!file_) return;
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::fwrite("\r\n", 1, 2, file_);
    if (std::fflush(file_) == 0 && !std::ferror(file_)) return;
    // A full or failing disk: the run goes on, and the window says the log is incomplete.
    error_ = std::strerror(errno);
    close();
}

}  // namespace ostil::firmware
