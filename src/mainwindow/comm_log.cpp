#include "mainwindow/comm_log.h"

#include "platform/codepage.h"

#include <ctime>

namespace ostil::mainwindow {

bool TCommLog::open(const std::string& path) {
    close();
    path_ = path;
    std::remove(path.c_str());
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return false;
    WriteLogLine(dateTimeLine());
    WriteLogLine("========================");
    WriteLogLine("Start");
    return true;
}

void TCommLog::closeWithTail() {
    if (!file_) return;
    WriteLogLine("Program close");
    WriteLogLine(dateTimeLine());
    WriteLogLine("========================");
    WriteLogLine(">>> Report ended <<<");
    close();
}

void TCommLog::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void TCommLog::WriteLogLine(const std::string& text) { WriteLogBytes(utf8ToCp1250(text)); }

void TCommLog::WriteLogBytes(const std::string& bytes) {
    if (!file_) return;
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::fwrite("\r\n", 1, 2, file_);
    std::fflush(file_);
}

std::string TCommLog::dateTimeLine() {
    return logDateTimeText(clock_.wallNow());
}

}  // namespace ostil::mainwindow
