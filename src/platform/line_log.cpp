/*
 * Writes log lines through a stdio stream and flushes after each write call. A failed flush or a
 * stream error records strerror, closes the stream and calls the failure callback. Closing clears
 * file_, so later writes do nothing and the callback runs at most once for each opening.
 */
#include "platform/line_log.h"

#include <cerrno>
#include <cstring>

namespace ostil {

bool LineLog::open(const std::string& path) {
    close();
    error_.clear();
    std::remove(path.c_str());
    file_ = std::fopen(path.c_str(), "wb");
    if (file_) return true;
    error_ = std::strerror(errno);
    return false;
}

void LineLog::writeLine(const std::string& bytes) {
    if (!file_) return;
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::fwrite("\r\n", 1, 2, file_);
    flushWritten();
}

void LineLog::writeLines(const std::vector<std::string>& lines) {
    if (!file_ || lines.empty()) return;
    for (const std::string& bytes : lines) {
        std::fwrite(bytes.data(), 1, bytes.size(), file_);
        std::fwrite("\r\n", 1, 2, file_);
    }
    flushWritten();
}

void LineLog::flushWritten() {
    if (std::fflush(file_) == 0 && !std::ferror(file_)) return;
    // The log ends here, once, instead of losing every line after without a word.
    error_ = std::strerror(errno);
    close();
    if (failed_) failed_(error_);
}

void LineLog::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

}  // namespace ostil
