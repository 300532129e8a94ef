#pragma once
// A log written line by line (the communication log, the firmware log): every
// opening starts a fresh file, each line goes out as the bytes given, ended by
// CR LF, and is flushed at once, so that a crash leaves whole lines behind. A line
// that cannot be written (a full disk) closes the log; error() says why and
// `failed` hears it once.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace ostil {

class LineLog {
public:
    explicit LineLog(std::function<void(const std::string& reason)> failed = {}) : failed_(std::move(failed)) {}
    ~LineLog() { close(); }
    LineLog(const LineLog&) = delete;
    LineLog& operator=(const LineLog&) = delete;

    // Deletes an older file and creates it empty. False when it cannot be created.
    bool open(const std::string& path);
    // Appends the bytes as they are and CR LF; nothing when the log is closed.
    void writeLine(const std::string& bytes);
    // Appends each line as writeLine does, flushed once after the last.
    void writeLines(const std::vector<std::string>& lines);
    void close();
    bool isOpen() const { return file_ != nullptr; }
    // Why the log last failed to open or to be written; empty when it did not.
    const std::string& error() const { return error_; }

private:
    // Flushes what was written; a failure closes the log and is told once.
    void flushWritten();

    std::function<void(const std::string&)> failed_;
    std::FILE* file_ = nullptr;
    std::string error_;
};

}  // namespace ostil
