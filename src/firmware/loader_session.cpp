#include "firmware/loader_session.h"

#include <cstdio>
#include <limits>

namespace ostil::firmware {

namespace lp = loader;

std::string byteHex(std::uint8_t byte) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X", byte);
    return buf;
}

LoaderSession::LoaderSession(LoaderPort& port, Clock& clock, std::vector<lp::Packet> packets, bool needsUnlock,
                             LoaderEvents* events)
    : port_(port), clock_(clock), packets_(std::move(packets)), needsUnlock_(needsUnlock), events_(events) {}

void LoaderSession::start() {
    if (needsUnlock_) {
        port_.writeByte(lp::kUnlock);
        clock_.sleepMs(lp::kUnlockPauseMs);
    }
    port_.writeByte(lp::kStart);
    // The first wake byte goes out one step later, as the first timer step did.
    nextStepAt_ = clock_.nowMicros() + lp::kStepMicros;
}

void LoaderSession::step() {
    if (ended()) return;
    const std::int64_t now = clock_.nowMicros();
    const std::string reply = port_.readWaiting();
    if (!reply.empty() && events_) events_->exchanged(lastSentHex_, reply);

    if (!connected_) {
        connectStep(reply, now);
        if (!connected_ || ended()) return;
    } else if (packetIndex_ > packetCount()) {
        // The last packet's tenth byte went out on an earlier step: the run ends with
        // its answer, or a timer step later without one.
        if (reply.empty() && now < nextStepAt_) return;
        finish(LoaderEnd::Finished);
        return;
    } else if (!readyToSend_ && !handleAnswer(reply, now)) {
        return;
    }
    // The answer is in: the next byte goes out in this same step.
    if (readyToSend_ && packetIndex_ <= packetCount()) writeNextByte(now);
}

void LoaderSession::connectStep(const std::string& reply, std::int64_t now) {
    if (reply.size() == 1 && reply[0] == lp::kReady) {
        connected_ = true;
        readyToSend_ = true;
        return;
    }
    if (now < nextStepAt_) return;  // a wake byte goes out once a step
    port_.writeByte(lp::kWake);
    lastSentHex_ = byteHex(lp::kWake);
    ++wakeTries_;
    nextStepAt_ = now + lp::kStepMicros;
    if (wakeTries_ > lp::kMaxWakeBytes) finish(LoaderEnd::NoConnection);
}

bool LoaderSession::handleAnswer(const std::string& reply, std::int64_t now) {
    auto is = [&](char letter) { return reply.size() == 1 && reply[0] == letter; };
    if (now - lastWriteAt_ >= lp::kAnswerTimeoutMicros) {
        // No answer: the current packet starts again.
        readyToSend_ = true;
        byteIndex_ = 1;
        mark_ = StatusMark::TimedOut;
        if (++timeouts_ > lp::kMaxTimeouts) {
            finish(LoaderEnd::Timeout);
            return false;
        }
    }
    if (is(lp::kSendPacketAgain)) {
        readyToSend_ = true;
        // The loader judges a packet once it has all ten bytes: a "P" to the tenth
        // byte asks for that packet again, not for the one after it.
        if (byteIndex_ == 1 && lastWriteWasTenth_) --packetIndex_;
        byteIndex_ = 1;
        mark_ = StatusMark::SentAgain;
    }
    if (!reply.empty() && reply[0] == lp::kLoaderFinished) {
        packetIndex_ = packetCount() + 100000;
        nextStepAt_ = now + lp::kStepMicros;
        return false;
    }
    if (is(lp::kByteAccepted) && byteIndex_ > 1) readyToSend_ = true;
    if (is(lp::kPacketAccepted)) {
        readyToSend_ = true;
        timeouts_ = 0;
        if (byteIndex_ > 1) {
            // A packet answer in the middle of a packet: the packet starts again on the next step.
            byteIndex_ = 1;
            nextStepAt_ = now + lp::kStepMicros;
            return false;
        }
    }
    if ((is(lp::kByteAccepted) && byteIndex_ == 1) || is(lp::kLoaderError)) {
        finish(LoaderEnd::LoaderError);
        return false;
    }
    if (!readyToSend_) nextStepAt_ = lastWriteAt_ + lp::kAnswerTimeoutMicros;
    return true;
}

void LoaderSession::writeNextByte(std::int64_t now) {
    const std::uint8_t byte = packets_[std::size_t(packetIndex_ - 1)][std::size_t(byteIndex_ - 1)];
    lastSentHex_ = byteHex(byte);
    if (!port_.writeByte(byte)) {
        // The same byte is tried again on the next step.
        mark_ = StatusMark::WriteFailed;
        if (!writeFailing_) writeFailingSince_ = now;
        writeFailing_ = true;
        nextStepAt_ = now + lp::kStepMicros;
        return;
    }
    writeFailing_ = false;
    readyToSend_ = false;
    mark_ = StatusMark::Normal;
    lastWriteAt_ = now;
    lastWriteWasTenth_ = byteIndex_ == lp::kPacketSize;
    if (++byteIndex_ > lp::kPacketSize) {
        byteIndex_ = 1;
        ++packetIndex_;
    }
    // After the last byte the run ends with its answer, or a step later without one.
    nextStepAt_ = now + (packetIndex_ > packetCount() ? lp::kStepMicros : lp::kAnswerTimeoutMicros);
}

void LoaderSession::finish(LoaderEnd end) {
    end_ = end;
    nextStepAt_ = std::numeric_limits<std::int64_t>::max();
}

}  // namespace ostil::firmware
