#include "firmware/cable_loader_port.h"

#include "platform/serial_device.h"

namespace ostil::firmware {

bool CableLoaderPort::writeByte(std::uint8_t byte) { return link_.Port && link_.Port->WriteByte(byte); }

std::string CableLoaderPort::readWaiting() {
    std::string reply;
    link::TFT232* port = link_.Port.get();
    std::uint32_t waiting = 0;
    bool readFailed = false;
    if (port && port->GetQueueStatus(waiting) == port_status::Ok) {
        for (std::uint32_t i = 0; i < waiting; ++i) {
            std::uint8_t b = 0;
            if (!port->ReadByte(b)) {
                readFailed = true;
                break;
            }
            reply.push_back(static_cast<char>(b));
        }
    }
    if (!readFailed && waiting > 0) return reply;
    // Nothing read, or a read failed: look again. A queue that cannot be counted, or
    // bytes that cannot be read, mean the cable has gone. (A byte that has just come
    // in is read on the next step.)
    std::uint32_t again = 0;
    const bool counted = port && port->GetQueueStatus(again) == port_status::Ok;
    if (counted && (again == 0 || !readFailed)) return reply;
    link_.ReopenCable();
    link_.clock().sleepMs(loader::kReopenPauseMs);
    return reply;
}

}  // namespace ostil::firmware
