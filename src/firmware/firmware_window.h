#pragma once
// The firmware upgrade window (TForm4), without any drawing: open a HEX file
// (checked whole before "Write" is offered), confirm, then the upgrade run steps
// each time its reply watch wakes (an answer readable, or the run's next step due)
// while both progress bars, the packet and byte numbers and the status
// word follow the loader engine's events; at the end the firmware log is shown in Memo2.
//
//   FirmwareWindow fw(services);
//   fw.FormShow();            // each time the window opens (connects the cable)
//   fw.Button1Click();        // open a file
//   fw.Button2Click();        // confirm and start
//   fw.replyWatch().fire();   // run by the window layer when the watch is due
//   fw.FormClose();           // when the window has closed
#include "about/window_layout.h"
#include "firmware/cable_loader_port.h"
#include "firmware/firmware_log.h"
#include "firmware/hex_file.h"
#include "firmware/loader_engine.h"
#include "form/form.h"
#include "lang/language_table.h"
#include "link/link_state.h"
#include "link/receive_watch.h"
#include "form/user_interface.h"
#include "params/transfer_state.h"
#include "platform/clock.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ostil::firmware {

// What the window takes from the main window.
struct FirmwareWindowServices {
    Clock& clock;
    link::TLinkState& link;
    form::UserInterface& ui;
    const lang::TLanguageTable& texts;
    // Writes a line to the communication log (when the log is on).
    std::function<void(const std::string&)> writeCommLogLine;
    // FirmwareNeedsF from the status record, cleared when the window closes.
    params::TransferState& transfer;
    // The program folder with its trailing separator (Config.ini, the firmware log).
    std::string programFolder;
    // The caption of the program's message boxes.
    std::string messageCaption;
};

// What the window layer does for the core.
class FirmwareWindowHost {
public:
    virtual ~FirmwareWindowHost() = default;
    virtual void closeWindow() = 0;
    virtual void setBusyCursor(bool busy) = 0;
};

class FirmwareWindow : private LoaderEvents {
public:
    static constexpr const char* kIdleStatus = "--------";
    static constexpr const char* kConnectStatus = "Connect";
    // Status word colours (0xRRGGBB; -1 is the window text's own).
    static constexpr int kBlue = 0x0000FF;
    static constexpr int kFuchsia = 0xFF00FF;

    explicit FirmwareWindow(FirmwareWindowServices services);
    ~FirmwareWindow() override;
    FirmwareWindow(const FirmwareWindow&) = delete;
    FirmwareWindow& operator=(const FirmwareWindow&) = delete;

    static const about::WindowLayout& layout();
    form::Form& form() { return form_; }
    Clock& clock() { return services_.clock; }
    void setHost(FirmwareWindowHost* host) { host_ = host; }

    // Wakes the run's next step: the loader's answer readable on the cable (the next
    // byte goes out in the same wake), or the engine's next step due. Armed while a
    // run goes on; the window layer runs it (gui::ReceiveWatchRunner).
    link::ReceiveWatch& replyWatch() { return watch_; }

    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void FormClose();

    // Loads a HEX file as Button1 does after the open dialog; false when it was
    // refused (the message has been shown).
    bool openHexFile(const std::string& path);
    // The confirmation and the start, as Button2 does; false when not started.
    bool startUpgrade();

    int packetCount() const { return static_cast<int>(image_.packets.size()); }
    // The run, while one exists (from Write until the window closes).
    const LoaderEngine* engine() const { return engine_.get(); }
    bool running() const { return engine_ && !engine_->ended(); }
    std::string logPath() const { return services_.programFolder + FirmwareLog::kFileName; }

    // The confirmation's first line: the estimate from the packet count where the
    // language keeps its built-in text.
    std::string durationLine() const;

private:
    // One step of the run, then the watch armed for the next.
    void stepRun();
    // The engine's events.
    void exchanged(const std::string& sentHex, const std::string& reply) override;
    void progress(int position, int maximum) override;
    void finished(const link::TransferOutcome& outcome) override;
    std::string text(const std::string& section, int key) const;
    void commLog(const std::string& line);
    void refuseFile(const std::string& detail);
    void setButtons(bool open, bool write, bool cancel);

    FirmwareWindowServices services_;
    form::Form form_;
    FirmwareWindowHost* host_ = nullptr;
    std::string firmwareFile_;
    FirmwareImage image_;
    std::unique_ptr<CableLoaderPort> port_;
    std::unique_ptr<LoaderEngine> engine_;
    FirmwareLog log_;
    link::ReceiveWatch watch_{[this] { return services_.link.Port.get(); }, [this] { stepRun(); }};
};

}  // namespace ostil::firmware
