#include "firmware/cable_loader_port.h"

#include "platform/serial_device.h"

namespace ostil::firmware {

bool CableLoaderPort::writeByte(std::uint8_t byte) { return link_.Port && link_.Port->WriteByte(byte); }

std::string CableLoaderPort::readWaiting() {
    link::TFT232* port = link_.Port.get();
    // The wait that woke the step has taken the answer in already: one call reads it.
    std::string reply;
    std::uint8_t buf[256];
    std::uint32_t done = 0;
    while (port && port->Read(buf, sizeof buf, done) == port_status::Ok && done > 0) {
        reply.append(reinterpret_cast<const char*>(buf), done);
        if (done < sizeof buf) break;
    }
    if (!reply.empty()) return reply;
    // Nothing read: look again. A queue that cannot be counted means the cable has
    // gone. (A byte that has just come in is read on the next step.)
    std::uint32_t again = 0;
    if (port && port->GetQueueStatus(again) == port_status::Ok) return reply;
    link_.ReopenCable();
    link_.clock().sleepMs(loader::kReopenPauseMs);
    return reply;
}

}  // namespace ostil::firmware
