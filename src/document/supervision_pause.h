#pragma once
// The link supervision held off while another window drives the program (the label
// windows, the firmware window): the status poll flag is cleared and both timers
// stop; afterwards the flag is set again and both timers restart.
namespace ostil::document {

class DocumentCore;

class SupervisionPause {
public:
    explicit SupervisionPause(DocumentCore& w);
    ~SupervisionPause();
    SupervisionPause(const SupervisionPause&) = delete;
    SupervisionPause& operator=(const SupervisionPause&) = delete;

private:
    DocumentCore& w_;
};

}  // namespace ostil::document
