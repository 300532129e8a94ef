/*
 * Writes the communication log as CP1250 lines ending in CRLF, each flushed at once. open starts a
 * fresh file with a header, and closeWithTail appends a footer before closing.
 */
#include "mainwindow/comm_log.h"

#include "platform/codepage.h"

#include <cerrno>
#include <cstring>
#include <ctime>

namespace ostil::mainwindow {

bool TCommLog::open(const std::string& path) {
    close();
    path_ = path;
    error_.clear();
    // A log from an earlier run is removed, so the file holds only this session.
    std::remove(path.c_str());
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error_ = std::strerror(errno);
        return false;
    }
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
    // Flushing after every line keeps the file complete up to the last line and makes a write
    // error show here.
    if (std::fflush(file_) == 0 && !std::ferror(file_)) return;
    // A full or failing disk: the log ends here, once, instead of losing every line after.
    error_ = std::strerror(errno);
    close();
    // The handler runs after close, so any line it logs is dropped by the null check above.
    if (failed_) failed_(error_);
}

std::string TCommLog::dateTimeLine() {
    return logDateTimeText(clock_.wallNow());
}

}  // namespace ostil::mainwindow
