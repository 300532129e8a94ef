#pragma once
// The communication log: plain text lines ended by CR LF, in Windows-1250. It is
// open exactly while it is enabled; every opening starts a fresh file.
#include "platform/clock.h"
#include "platform/line_log.h"

#include <functional>
#include <string>

namespace ostil::document {

class TCommLog {
public:
    static constexpr const char* kFileName = "LOG_comm_file.TXT";

    // `failed` hears why, when a log that was open cannot be written any more (the
    // log is then off).
    explicit TCommLog(Clock& clock, std::function<void(const std::string& reason)> failed = {})
        : clock_(clock), file_(std::move(failed)) {}
    TCommLog(const TCommLog&) = delete;
    TCommLog& operator=(const TCommLog&) = delete;

    bool LogEnabled() const { return file_.isOpen(); }
    const std::string& path() const { return path_; }

    // Deletes an old log, creates the file and writes the head lines. False when
    // the file cannot be created (the log then stays off; error() says why).
    bool open(const std::string& path);
    // Why the log last failed to open or to be written; empty when it did not.
    const std::string& error() const { return file_.error(); }
    // Writes the tail lines and closes the file.
    void closeWithTail();
    // Closes without writing anything.
    void close() { file_.close(); }

    // Appends one line (UTF-8 text) when the log is on.
    void WriteLogLine(const std::string& text);
    // Appends one line of raw bytes, written as they are.
    void WriteLogBytes(const std::string& bytes);

    // The date in the system's short date format, "-", and the time in its long time format.
    std::string dateTimeLine();

private:
    Clock& clock_;
    std::string path_;
    LineLog file_;
};

}  // namespace ostil::document
