#pragma once
// The Option menu's safeguards around a write, each a switch kept in Config.ini:
// "Keep a copy before writing" reads the door phone (Read all) into a settings file
// in the per-user backups folder before a parameter write, and writes only when the
// copy was saved; "Verify after writing" reads back what a write sent and compares
// it value by value, with the verdict in the transfer note and the differing
// settings in a box. The window's values stay what was written throughout.
// File > "Open a copy..." opens a settings file from the backups folder.
#include "doorphone/transfer_command.h"
#include "document/document_observer.h"
#include "document/program_config.h"
#include "params/value_snapshot.h"

#include <optional>
#include <string>

namespace ostil::document {

class DocumentCore;

inline const std::string kVerifyAfterWritingItem = "Verifyafterwriting1";
inline const std::string kKeepCopyItem = "Keepacopybeforewriting1";
inline const std::string kOpenCopyItem = "Openacopy1";

class WriteSafeguards : public DocumentObserver {
public:
    explicit WriteSafeguards(DocumentCore& w);
    ~WriteSafeguards() override;
    WriteSafeguards(const WriteSafeguards&) = delete;
    WriteSafeguards& operator=(const WriteSafeguards&) = delete;

    bool verifies() const { return verify_; }
    bool keepsCopies() const { return keepCopy_; }
    void takeFrom(const TProgramConfig& config);
    void storeIn(TProgramConfig& config) const;

    // Starts a write the user asked for: with a copy to keep, the read for it comes
    // first and the write waits for the next supervisor tick. True when something started.
    bool startWrite(doorphone::TransferCommand command);
    // The supervisor tick, with no transfer running: the next step of a write in
    // hand. True when it started a transfer.
    bool runNextStep();
    // The per-user folder of the copies (created when missing; empty when it cannot be).
    std::string copiesFolder() const;

    void transferEnded(const link::TransferOutcome& outcome) override;
    void transferSucceeded(const std::string& note) override;

private:
    enum class Stage { Idle, ReadingCopy, CopyTaken, CopyFailed, Writing, ReadBackDue, ReadingBack, Report };
    void refreshChecks();
    // Puts the values being written back into the window, with its unsaved-changes flag.
    void restoreWritten();
    void saveCopy();
    void compareReadBack(bool readOk);
    void openCopy();

    DocumentCore& w_;
    bool verify_ = false;
    bool keepCopy_ = false;
    Stage stage_ = Stage::Idle;
    doorphone::TransferCommand command_ = doorphone::TransferCommand::WriteAll;
    params::ValueSnapshot written_;
    bool modifiedBefore_ = false;
    std::string copyProblem_;
    std::string writeNote_;    // the write's own note ("Write all: OK (12.3 s)")
    std::string reportNote_;
    std::string reportBox_;    // the differing settings, when any
};

}  // namespace ostil::document
