/*
 * Simulates the door phone's firmware loader. request() arms and starts it, received() handles
 * wake and packet bytes, and packetComplete() chooses the answer to each tenth byte and writes the
 * flash. Each answer carries the time it becomes ready, measured from the byte it answers. The
 * packet faults clear themselves after firing. Once the end packet is accepted, restartDue() turns
 * true, and the loader keeps running until restarted() is called.
 */
#include "sim/simulated_loader.h"

#include "link/loader_protocol.h"

#include <algorithm>

namespace ostil::sim {

namespace lp = link::loader;

LoaderTiming LoaderTiming::modelled() {
    LoaderTiming t;
    t.bootMicros = 300'000;
    t.byteMicros = 100;
    t.flashWriteMicros = lp::kAssumedFlashWriteMicros;
    return t;
}

bool SimulatedLoader::request(std::uint8_t byte, bool versionNeedsUnlock, std::int64_t t) {
    // The unlock letter only arms the next start and is never answered.
    if (byte == lp::kUnlock) {
        unlocked_ = true;
        return false;
    }
    // A start clears the unlock and every per-run counter, so loseReplyToByte counts bytes from
    // this start.
    if (byte != lp::kStart || (versionNeedsUnlock && !unlocked_)) return false;
    unlocked_ = false;
    running_ = true;
    ready_ = false;
    restartDue_ = false;
    filled_ = 0;
    bytesReceived_ = 0;
    accepted_ = 0;
    endSeen_ = false;
    bootedAt_ = t + timing.bootMicros;
    return true;
}

std::optional<SimulatedLoader::Answer> SimulatedLoader::received(std::uint8_t byte, std::int64_t t) {
    if (!running_) return std::nullopt;
    if (!ready_) {
        // Wake bytes before the loader has booted go unheard.
        if (byte != lp::kWake || t < bootedAt_ || faults.silent) return std::nullopt;
        ready_ = true;
        lastByteAt_ = t;
        return Answer{std::uint8_t(lp::kReady), t + timing.byteMicros};
    }
    // A quiet gap of 400 ms or more discards a partial packet, and a wake byte in that position is
    // answered again instead of stored.
    if (t - lastByteAt_ >= kPacketGapResetMicros) {
        filled_ = 0;
        // A host that comes back wakes the loader again.
        if (byte == lp::kWake) {
            lastByteAt_ = t;
            return faults.silent ? std::nullopt : std::optional<Answer>(Answer{std::uint8_t(lp::kReady), t + timing.byteMicros});
        }
    }
    lastByteAt_ = t;
    packet_[filled_++] = byte;
    ++bytesReceived_;
    // The answer is still computed when it is lost, so the packet is processed and only its reply
    // vanishes.
    const bool lost = faults.loseReplyToByte == bytesReceived_;
    std::optional<Answer> answer = filled_ < lp::kPacketSize
                                       ? std::optional<Answer>(Answer{std::uint8_t(lp::kByteAccepted), t + timing.byteMicros})
                                       : packetComplete(t);
    if (lost) return std::nullopt;
    return answer;
}

std::optional<SimulatedLoader::Answer> SimulatedLoader::packetComplete(std::int64_t t) {
    filled_ = 0;
    // number counts accepted packets, so a packet answered with resend or error keeps its number
    // when it is sent again.
    const int number = accepted_ + 1;
    auto answer = [&](char letter, std::int64_t after) { return Answer{std::uint8_t(letter), t + after}; };
    if (number == faults.errorAtPacket) {
        faults.errorAtPacket = 0;
        return answer(lp::kLoaderError, timing.byteMicros);
    }
    if (number == faults.finishAtPacket) {
        faults.finishAtPacket = 0;
        return answer(lp::kLoaderFinished, timing.byteMicros);
    }
    if (number == faults.resendAtPacket && faults.resendTimes > 0) {
        // With resendAtPacket 3 and resendTimes 2, packet 3 gets two resend answers, and its third
        // copy is accepted.
        if (--faults.resendTimes == 0) faults.resendAtPacket = 0;
        return answer(lp::kSendPacketAgain, timing.byteMicros);
    }
    ++accepted_;
    // The end packet is recognised by its content, and none of its bytes reach the flash.
    if (std::equal(lp::kEndPacket.begin(), lp::kEndPacket.end(), packet_)) {
        endSeen_ = true;
        restartDue_ = true;
        return answer(lp::kPacketAccepted, timing.flashWriteMicros);
    }
    // The first two bytes are a little-endian word address, doubled to a byte address; 0x10, 0x00
    // puts the eight data bytes at 32..39.
    const int byteAddress = 2 * (packet_[0] | packet_[1] << 8);
    for (int i = 0; i < 2 * lp::kWordsPerPacket; ++i) flash_[byteAddress + i] = packet_[2 + i];
    return answer(lp::kPacketAccepted, timing.flashWriteMicros);
}

}  // namespace ostil::sim
