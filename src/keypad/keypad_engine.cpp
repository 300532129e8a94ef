#include "keypad/keypad_engine.h"

#include "keypad/keypad_texts.h"
#include "params/status_record_codec.h"

#include <algorithm>
#include <cstdio>

namespace ostil::keypad {

namespace {

using link::FailReason;
using link::OutcomeKind;

// A reply as it can stand in a message: printable characters as they are, the
// others as their hexadecimal value.
std::string replyText(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (std::uint8_t b : bytes) {
        if (b >= 0x20 && b < 0x7F) {
            text += static_cast<char>(b);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", b);
            text += hex;
        }
    }
    return text;
}

}  // namespace

void WaitingExchangeRunner::runExchange(KeypadEngine& engine) {
    ++exchanges_;
    link::ReceiveWatch& watch = engine.exchangeWatch();
    while (engine.exchangeRunning() && watch.enabled()) {
        if (stopRequested()) return engine.cancel();
        watch.wait(clock_, watch.deadlineMicros());
        if (stopRequested()) return engine.cancel();
        watch.fire();
    }
}

KeypadEngine::KeypadEngine(DeviceBus& bus, Clock& clock, KeypadExchangeRunner& runner, link::EngineEvents& events)
    : bus_(bus), clock_(clock), runner_(runner), events_(events) {}

KeypadEngine::~KeypadEngine() = default;

// ---- The cable ----------------------------------------------------------------------------

bool KeypadEngine::openAttempt(int pauseMs) {
    try {
        // A port still held makes the driver refuse this open; the caller releases it.
        port_ = std::make_unique<link::TFT232>(bus_, clock_, protocol::kCableSerial);
    } catch (const link::TFT232Exception&) {
        return false;
    }
    clock_.sleepMs(pauseMs);
    port_->SetBitMode(0, 0);
    port_->DropDtr(false);
    port_->DropRts(true);
    port_->SetBaudRate(protocol::kBaudRate);
    linkText_ = protocol::kCableDescription;
    connected_ = true;
    clock_.sleepMs(pauseMs);
    return true;
}

void KeypadEngine::openCable() {
    if (openAttempt(protocol::kFirstOpenPauseMs)) return;
    linkText_ = protocol::kNoCableText;
    release();
    if (openAttempt(protocol::kSecondOpenPauseMs)) {
        failed_ = false;
        return;
    }
    linkText_ = protocol::kNoCableText;
    connected_ = false;
    failed_ = true;
}

void KeypadEngine::release() {
    port_.reset();
    connected_ = false;
}

std::vector<std::uint8_t> KeypadEngine::readWaiting() {
    std::vector<std::uint8_t> bytes;
    if (!port_) return bytes;
    const std::uint32_t waiting = port_->RxQueueCount();
    for (std::uint32_t i = 0; i < waiting; ++i) {
        std::uint8_t b = 0;
        if (!port_->ReadByte(b)) break;
        bytes.push_back(b);
    }
    if (port_->RxQueueCount() != 0) openCable();
    seen_ = 0;
    return bytes;
}

bool KeypadEngine::write(std::uint8_t byte) {
    // Once a write has failed the exchange is lost; a later write that works does not undo that.
    const bool ok = port_ && port_->WriteByte(byte);
    writeOk_ = writeOk_ && ok;
    return ok;
}

// ---- Commands and their outcome ----------------------------------------------------------------

void KeypadEngine::beginCommand(int total) {
    outcome_ = {};
    outcome_.total = total;
    bytesSent_ = 0;
    busy_ = true;
    events_.started();
}

void KeypadEngine::fail(FailReason reason, int messageId, std::string detail) {
    // The first thing that went wrong is what the user is told.
    if (outcome_.kind != OutcomeKind::Ok) return;
    outcome_.kind = OutcomeKind::Failed;
    outcome_.reason = reason;
    outcome_.messageId = messageId;
    outcome_.detail = std::move(detail);
}

link::TransferOutcome KeypadEngine::finish() {
    // A failure no step named (a cable that did not open for the window) is still one.
    if ((failed_ || notKeypad_) && outcome_.kind == OutcomeKind::Ok) fail(FailReason::NoCable, 0);
    busy_ = false;
    events_.finished(outcome_);
    return outcome_;
}

bool KeypadEngine::stopped() const { return failed_ || notKeypad_ || outcome_.kind != OutcomeKind::Ok; }

link::TransferOutcome KeypadEngine::queryVersion() {
    beginCommand(0);
    openCable();
    if (linkText_ == protocol::kNoCableText) {
        fail(FailReason::NoCable, msg::kCommunicationError);
        return finish();
    }
    notKeypad_ = false;
    failed_ = false;
    versionQueryPending_ = true;
    active_ = true;
    expectedLength_ = protocol::kVersionReplyLength;
    runExchange();
    return finish();
}

KeypadReadResult KeypadEngine::read() {
    KeypadReadResult result;
    beginCommand(protocol::kBlockLength);
    openCable();
    if (linkText_ == protocol::kNoCableText) {
        fail(FailReason::NoCable, msg::kCommunicationError);
        result.outcome = finish();
        return result;
    }
    expectedLength_ = protocol::kVersionReplyLength;
    notKeypad_ = false;
    failed_ = false;
    versionQueryPending_ = true;
    active_ = true;
    runExchange();
    clock_.processMessages();
    if (stopped()) {
        versionQueryPending_ = false;
        result.outcome = finish();
        return result;
    }
    expectedLength_ = protocol::kBlockLength;
    exchange_ = Exchange::Read;
    active_ = true;
    blockDone_ = false;
    runExchange();
    if (blockDone_) {
        std::copy_n(reply_.begin(), protocol::kBlockLength, result.block.begin());
        outcome_.done = protocol::kBlockLength;
        if (result.block[0] != protocol::kMarker) {
            // Decoded all the same; the user is told the values may not be valid.
            outcome_.kind = OutcomeKind::Warning;
            outcome_.detail = kNoMarkerText;
        }
    } else if (outcome_.kind == OutcomeKind::Ok) {
        fail(FailReason::NoAnswer, 0);
    }
    result.outcome = finish();
    return result;
}

link::TransferOutcome KeypadEngine::write(const KeypadBlock& block) {
    beginCommand(protocol::kBlockLength);
    openCable();
    if (linkText_ == protocol::kNoCableText) {
        fail(FailReason::NoCable, msg::kCommunicationError);
        return finish();
    }
    failed_ = false;
    notKeypad_ = false;
    expectedLength_ = protocol::kVersionReplyLength;
    active_ = true;
    versionBeforeWrite_ = true;
    runExchange();
    clock_.processMessages();
    if (stopped()) return finish();

    versionBeforeWrite_ = false;
    versionQueryPending_ = false;
    failed_ = false;
    quietErrors_ = false;
    expectedLength_ = protocol::kBlockLength;
    exchange_ = Exchange::Write;
    image_ = block;
    writeIndex_ = 0;
    bytesSent_ = 0;
    sendNext_ = false;
    active_ = true;
    blockDone_ = false;
    runExchange();
    outcome_.done = bytesSent_;
    if (!blockDone_ && outcome_.kind == OutcomeKind::Ok) fail(FailReason::NoAnswer, 0);
    return finish();
}

void KeypadEngine::startUp() {
    quietErrors_ = true;
    versionQueryPending_ = true;
    versionBeforeWrite_ = false;
    active_ = false;
    failed_ = false;
    notKeypad_ = false;
    sendNext_ = false;
}

void KeypadEngine::requestVersionQuery() {
    openCable();
    if (!connected_) return;
    quietErrors_ = false;
    versionQueryPending_ = true;
}

void KeypadEngine::runPendingVersionQuery() {
    // A tick while a command runs (its exchange window is up) must not start a second one.
    if (!versionQueryPending_ || busy_ || showing_) return;
    beginCommand(0);
    active_ = true;
    expectedLength_ = protocol::kVersionReplyLength;
    runExchange();
    finish();
}

void KeypadEngine::cancel() {
    if (!showing_) return;
    active_ = false;
    sendNext_ = false;
    failed_ = true;
    release();
    if (outcome_.kind == OutcomeKind::Ok) {
        outcome_.kind = OutcomeKind::Cancelled;
        outcome_.done = bytesSent_;
    }
    endExchange();
}

// ---- One exchange ----------------------------------------------------------------------------------

void KeypadEngine::setProgress(int position) {
    progress_ = std::min(position, kProgressMax);
    events_.progress(progress_, kProgressMax);
}

void KeypadEngine::runExchange() {
    if (showing_) return;
    beginExchange();
    if (showing_) runner_.runExchange(*this);
    // A runner that stopped waking the engine has ended the exchange.
    if (showing_) cancel();
}

void KeypadEngine::beginExchange() {
    showing_ = true;
    writeOk_ = true;
    progressAtMicros_ = clock_.nowMicros();
    lastWaiting_ = 0;
    seen_ = 0;
    letMessagesRun_ = false;
    setProgress(0);
    if (!connected_) openCable();
    if (!port_) return armWatch();
    reply_ = readWaiting();  // stale bytes
    // One query, also when a pending query meets the query before a write.
    if (versionQueryPending_ || versionBeforeWrite_) {
        setProgress(2);
        versionQueryPending_ = false;
        exchange_ = Exchange::Version;
        write(protocol::kVersionQuery);
    }
    if (exchange_ == Exchange::Read) {
        for (std::uint8_t b : protocol::kReadBlock) write(b);
    } else if (exchange_ == Exchange::Write) {
        for (std::uint8_t b : protocol::kWriteBlock) write(b);
        sendNext_ = true;
    }
    armWatch();
}

void KeypadEngine::armWatch() {
    if (!showing_) return;
    const std::int64_t now = clock_.nowMicros();
    if (!port_ || !connected_ || !writeOk_ || (active_ && sendNext_)) return watch_.armAt(now);
    std::int64_t deadline = progressAtMicros_ + std::int64_t(protocol::kReplyTimeoutMs) * 1000 + 1;
    // Armed with what the wake saw and left waiting, not with a fresh look: a reply
    // that came in since (a "D" right after its byte went out) is beyond it and wakes
    // the engine at once, where a fresh count would make the watch wait past it.
    const std::uint32_t waiting = seen_;
    // A reply of its full length is taken once the line has been quiet.
    if (waiting == static_cast<std::uint32_t>(expectedLength_) && exchange_ != Exchange::Write)
        deadline = std::min(deadline, waitingSinceMicros_ + protocol::kReplyQuietMicros);
    watch_.arm(waiting, std::max(deadline, now));
}

void KeypadEngine::onWake() {
    if (!showing_) return;
    tick();
    armWatch();
}

void KeypadEngine::tick() {
    if (!port_) {
        watch_.stop();
        fail(FailReason::NoCable, 0);
        endExchange();
        return;
    }
    if (!connected_ || !writeOk_) {
        // A failed write is told as the window closes.
        if (writeOk_) fail(FailReason::NoCable, 0);
        failed_ = true;
        release();
        endExchange();
        return;
    }
    seen_ = port_->RxQueueCount();
    if (seen_ > 0) replyIn(seen_);
    if (!showing_ || !active_) return;

    if (clock_.nowMicros() - progressAtMicros_ > std::int64_t(protocol::kReplyTimeoutMs) * 1000) {
        active_ = false;
        sendNext_ = false;
        fail(FailReason::NoAnswer, quietErrors_ ? 0 : msg::kCommunicationError, "  " + replyText(reply_));
        failed_ = true;
        release();
        endExchange();
        return;
    }
    if (sendNext_) sendNextBlockByte();
    // The window's messages run once the next byte is on its way.
    if (letMessagesRun_) {
        letMessagesRun_ = false;
        clock_.processMessages();
    }
}

void KeypadEngine::sendNextBlockByte() {
    bool ok = true;
    if (writeIndex_ == 0) {
        ok = write(protocol::kMarker);
    } else if (writeIndex_ < protocol::kBlockLength) {
        ok = write(image_[static_cast<size_t>(writeIndex_)]);
    }
    if (ok && writeIndex_ < protocol::kBlockLength) ++bytesSent_;
    ++writeIndex_;
    sendNext_ = false;
    if (!ok) {
        failed_ = true;
        release();
        endExchange();
    }
}

void KeypadEngine::replyIn(std::uint32_t waiting) {
    switch (exchange_) {
        case Exchange::Version:
        case Exchange::Read: {
            const bool version = exchange_ == Exchange::Version;
            const std::int64_t now = clock_.nowMicros();
            if (waiting != lastWaiting_) {
                lastWaiting_ = waiting;
                waitingSinceMicros_ = now;
            }
            if (waiting != static_cast<std::uint32_t>(expectedLength_)) {
                // The bar shows how much of the reply is in (it is looked at per byte,
                // not per wake, so a fixed step per look would run away).
                if (waitingSinceMicros_ == now)
                    setProgress(2 + static_cast<int>(std::min<std::uint32_t>(waiting, expectedLength_)) * kProgressMax /
                                        expectedLength_);
                clock_.processMessages();
                return;
            }
            if (now - waitingSinceMicros_ < protocol::kReplyQuietMicros) return;
            reply_ = readWaiting();
            active_ = false;
            if (version) decodeVersionReply();
            else if (reply_.size() == protocol::kBlockLength) blockDone_ = true;
            release();
            endExchange();
            if (version && notKeypad_) {
                setProgress(1);
                fail(FailReason::WrongDevice, msg::kNoKeypad);
            } else if (version) {
                events_.statusReceived();
            }
            return;
        }
        case Exchange::Write:
            if (waiting == 1) replyToWrite();
            return;
        case Exchange::None:
            return;
    }
}

void KeypadEngine::replyToWrite() {
    progressAtMicros_ = clock_.nowMicros();
    reply_ = readWaiting();
    const char letter = reply_.empty() ? '\0' : static_cast<char>(reply_.front());
    if (letter == protocol::kNextPlease) {
        setProgress(progress_ + 1);
        letMessagesRun_ = true;
        sendNext_ = true;
    } else if (letter == protocol::kFinished) {
        const std::vector<std::uint8_t> more = readWaiting();
        reply_.insert(reply_.end(), more.begin(), more.end());
        active_ = false;
        sendNext_ = false;
        // A "Z" before the last byte went out leaves the keypad with part of the block.
        const bool early = writeIndex_ < protocol::kBlockLength;
        if (early) {
            failed_ = true;
            fail(FailReason::Garbled, msg::kCommunicationError, "  " + replyText(reply_));
        } else {
            blockDone_ = true;
        }
        release();
        endExchange();
    }
}

void KeypadEngine::decodeVersionReply() {
    notKeypad_ = true;
    for (size_t i = 0; i + 1 < reply_.size(); i += 2) {
        const char tag = static_cast<char>(reply_[i]);
        if (tag == protocol::kVersionTag) versionText_ = params::firmwareVersionText(reply_[i + 1]);
        if (tag == protocol::kKeypadTag) notKeypad_ = false;
    }
}

void KeypadEngine::endExchange() {
    if (!showing_) return;
    showing_ = false;
    versionQueryPending_ = false;
    versionBeforeWrite_ = false;
    active_ = false;
    watch_.stop();
    exchange_ = Exchange::None;
    quietErrors_ = false;
    if (!writeOk_) fail(FailReason::CableLost, msg::kUsbNotRecognised);
    runner_.exchangeEnded();
}

}  // namespace ostil::keypad
