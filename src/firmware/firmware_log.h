#pragma once
// The firmware log (LOG_FW_file.TXT in the program folder): made anew for every
// upgrade run, one line for every step that read anything ("3A<=>O"), lines ended
// by CR LF, Windows-1250.
//
//   date-time of the start
//   ========================
//   Send<=>Receive                (the language's words)
//   77<=>Y
//   ...
//   ========================
//   date-time of the end
//
// The exchange lines are held and written in batches, so the byte loop does not wait
// on the disk: a batch goes out when it has grown to kBatchBytes, and whatever is held
// when the log closes (the end, a failure, a cancel, a stop by signal). Lines keep
// their order.
#include "platform/clock.h"
#include "platform/line_log.h"

#include <cstddef>
#include <string>
#include <vector>

namespace ostil::firmware {

class FirmwareLog {
public:
    static constexpr const char* kFileName = "LOG_FW_file.TXT";
    // About a thousand exchange lines: some two seconds of a run.
    static constexpr std::size_t kBatchBytes = 8192;

    explicit FirmwareLog(Clock& clock) : clock_(clock) {}
    FirmwareLog(const FirmwareLog&) = delete;
    FirmwareLog& operator=(const FirmwareLog&) = delete;

    // Deletes an older log and starts the file with its head lines. False when it
    // cannot be created; the run then goes on without a log.
    bool open(const std::string& path, const std::string& sendWord, const std::string& receiveWord);
    // The last byte sent (hex) and the bytes read, as they came (held until the next batch).
    void exchange(const std::string& sentHex, const std::string& reply);
    // Writes the lines held so far.
    void flush();
    // The lines held, the tail lines, then the file is closed.
    void closeWithTail();
    // The lines held, then the file is closed without a tail (the window closed during a run).
    void close();
    bool isOpen() const { return file_.isOpen(); }
    // Why the log could not be created or written on (it is then closed); empty when it could.
    const std::string& error() const { return file_.error(); }

private:
    Clock& clock_;
    LineLog file_;
    std::vector<std::string> held_;
    std::size_t heldBytes_ = 0;
};

}  // namespace ostil::firmware
