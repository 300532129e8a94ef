#include "firmware/loader_engine.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace ostil::firmware {

namespace lp = loader;

std::string byteHex(std::uint8_t byte) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X", byte);
    return buf;
}

LoaderEngine::LoaderEngine(LoaderPort& port, Clock& clock, std::vector<lp::Packet> packets, bool needsUnlock,
                           LoaderEvents* events)
    : port_(port), clock_(clock), packets_(std::move(packets)), needsUnlock_(needsUnlock), events_(events) {}

void LoaderEngine::start(LoaderStart how) {
    if (events_) events_->started();
    if (how == LoaderStart::Upgrade) {
        if (needsUnlock_) {
            port_.writeByte(lp::kUnlock);
            clock_.sleepMs(lp::kUnlockPauseMs);
        }
        port_.writeByte(lp::kStart);
    }
    // The first wake byte goes out one step later, as the first timer step did.
    nextStepAt_ = clock_.nowMicros() + lp::kStepMicros;
}

int LoaderEngine::packetsThrough() const { return std::clamp(packetIndex_ - 1, 0, packetCount()); }

void LoaderEngine::step() {
    if (ended()) return;
    const std::int64_t now = clock_.nowMicros();
    const std::string reply = port_.readWaiting();
    if (!reply.empty() && events_) events_->exchanged(lastSentHex_, reply);

    if (!connected_) {
        connectStep(reply, now);
    } else if (packetIndex_ > packetCount() || finishing_) {
        // The last packet's tenth byte went out (or "Z" came) on an earlier step: the
        // run ends with the answer, or a timer step later without one.
        if (!reply.empty() || now >= nextStepAt_) finish(LoaderEnd::Finished);
    } else if (readyToSend_ || handleAnswer(reply, now)) {
        // The answer is in: the next byte goes out in this same step.
        if (readyToSend_ && packetIndex_ <= packetCount()) writeNextByte(now);
    }
    if (!ended() && cableBackLimit_ > 0 && writeFailing_ && now - writeFailingSince_ > cableBackLimit_)
        finish(LoaderEnd::CableLost);
    if (!events_) return;
    events_->progress(packetsThrough(), packetCount());
    if (ended()) events_->finished(outcome());
}

void LoaderEngine::connectStep(const std::string& reply, std::int64_t now) {
    if (reply.size() == 1 && reply[0] == lp::kReady) {
        connected_ = true;
        readyToSend_ = true;
        // The first packet byte goes out in this same step.
        if (packetIndex_ <= packetCount()) writeNextByte(now);
        return;
    }
    if (now < nextStepAt_) return;  // a wake byte goes out once a step
    port_.writeByte(lp::kWake);
    lastSentHex_ = byteHex(lp::kWake);
    ++wakeTries_;
    nextStepAt_ = now + lp::kStepMicros;
    if (wakeTries_ > lp::kMaxWakeBytes) finish(LoaderEnd::NoConnection);
}

bool LoaderEngine::handleAnswer(const std::string& reply, std::int64_t now) {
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
        finishing_ = true;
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

void LoaderEngine::writeNextByte(std::int64_t now) {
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
        if (events_) events_->stepDone(packetIndex_ - 1);
    }
    // After the last byte the run ends with its answer, or a step later without one.
    nextStepAt_ = now + (packetIndex_ > packetCount() ? lp::kStepMicros : lp::kAnswerTimeoutMicros);
}

void LoaderEngine::cancel() {
    if (ended()) return;
    finish(LoaderEnd::Cancelled);
    if (events_) events_->finished(outcome());
}

void LoaderEngine::finish(LoaderEnd end) {
    end_ = end;
    nextStepAt_ = std::numeric_limits<std::int64_t>::max();
}

link::TransferOutcome LoaderEngine::outcome() const {
    link::TransferOutcome o;
    o.done = packetsThrough();
    o.total = packetCount();
    auto failed = [&](link::FailReason reason, int messageId) {
        o.kind = link::OutcomeKind::Failed;
        o.reason = reason;
        o.messageId = messageId;
    };
    switch (end_) {
    case LoaderEnd::Running: break;
    case LoaderEnd::Finished: o.messageId = kFinishedMessage; break;
    case LoaderEnd::LoaderError: failed(link::FailReason::Refused, 0); break;
    case LoaderEnd::NoConnection: failed(link::FailReason::NoAnswer, kNoReadyAnswerMessage); break;
    case LoaderEnd::Timeout: failed(link::FailReason::NoAnswer, kTimeoutMessage); break;
    case LoaderEnd::CableLost: failed(link::FailReason::CableLost, 0); break;
    case LoaderEnd::Cancelled: o.kind = link::OutcomeKind::Cancelled; break;
    }
    return o;
}

}  // namespace ostil::firmware
