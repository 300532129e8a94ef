#pragma once
// What a print command asks of the window: the print dialog with a canvas on the
// chosen printer, and the busy cursor. The window layer answers with the system's
// print dialog and a printer (or a PDF file); tests record the drawing instead.
#include "form/controls.h"
#include "print/canvas.h"
#include "print/recording_canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace ostil::print {

class PrintHost {
public:
    virtual ~PrintHost() = default;
    // Shows the print dialog. When the user confirms it, runs draw on a canvas of
    // the chosen printer and returns true; a cancelled dialog draws nothing.
    virtual bool print(const std::function<void(Canvas&)>& draw) = 0;
    // The hourglass while a printout runs.
    virtual void setBusyCursor(bool busy) = 0;
};

// The hourglass and the print command disabled for as long as a printout runs.
class BusyPrinting {
public:
    BusyPrinting(PrintHost& host, form::Control& command) : host_(host), command_(command) {
        host_.setBusyCursor(true);
        command_.setEnabled(false);
    }
    ~BusyPrinting() {
        host_.setBusyCursor(false);
        command_.setEnabled(true);
    }
    BusyPrinting(const BusyPrinting&) = delete;
    BusyPrinting& operator=(const BusyPrinting&) = delete;

private:
    PrintHost& host_;
    form::Control& command_;
};

// Answers the dialog as told and records the drawing (tests, batch use).
class RecordingPrintHost : public PrintHost {
public:
    bool print(const std::function<void(Canvas&)>& draw) override {
        ++dialogsShown;
        if (!accept) return false;
        if (duringPrint) duringPrint();
        draw(canvas);
        return true;
    }
    void setBusyCursor(bool busy) override { cursorChanges.push_back(busy); }

    bool accept = true;
    int dialogsShown = 0;
    std::vector<bool> cursorChanges;
    RecordingCanvas canvas;
    // Runs once the dialog is confirmed, before drawing: lets a test look at the window then.
    std::function<void()> duringPrint;
};

}  // namespace ostil::print
