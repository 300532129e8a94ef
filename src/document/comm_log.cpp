/*
 * Writes the communication log through a LineLog. open and closeWithTail frame the file with dated
 * head and tail lines, and each text line is converted from UTF-8 to Windows-1250 before writing.
 */
#include "document/comm_log.h"

#include "platform/codepage.h"

namespace ostil::document {

bool TCommLog::open(const std::string& path) {
    // The path is kept even when opening fails.
    path_ = path;
    if (!file_.open(path)) return false;
    WriteLogLine(dateTimeLine());
    WriteLogLine("========================");
    WriteLogLine("Start");
    return true;
}

void TCommLog::closeWithTail() {
    if (!file_.isOpen()) return;
    WriteLogLine("Program close");
    WriteLogLine(dateTimeLine());
    WriteLogLine("========================");
    WriteLogLine(">>> Report ended <<<");
    close();
}

void TCommLog::WriteLogLine(const std::string& text) { WriteLogBytes(utf8ToCp1250(text)); }

void TCommLog::WriteLogBytes(const std::string& bytes) { file_.writeLine(bytes); }

std::string TCommLog::dateTimeLine() { return logDateTimeText(clock_.wallNow()); }

}  // namespace ostil::document
