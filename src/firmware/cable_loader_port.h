#pragma once
// The upgrade run's port on the door-phone link: byte writes, and the read that
// reopens a cable lost in the middle of an upgrade (same kind, no new detection,
// then a 5 ms pause; a refused open is tried again on a later step).
#include "firmware/loader_engine.h"
#include "link/link_state.h"

namespace ostil::firmware {

class CableLoaderPort : public LoaderPort {
public:
    explicit CableLoaderPort(link::TLinkState& link) : link_(link) {}
    bool writeByte(std::uint8_t byte) override;
    std::string readWaiting() override;

private:
    link::TLinkState& link_;
};

}  // namespace ostil::firmware
