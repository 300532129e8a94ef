/*
 * Runs the keypad exchanges over the serial cable: it opens the cable in up to two attempts,
 * drains the bytes that wait, writes single bytes, and drives a version query, a block read and a
 * block write inside the modal exchange window. An entry point sets the exchange flags (command_,
 * expectedLength_, active_, versionQueryPending_, versionBeforeWrite_) and calls showExchange.
 * showExchange calls FormShow, which sends the opening bytes and arms the receive watch. Each
 * wake-up runs Timer1Timer; its tick hands waiting bytes to Recived, enforces the reply time-out
 * and sends the next block byte. closeWindow ends the exchange through FormClose, which resets the
 * flags and gives control back to the host. failed_, notKeypad_ and blockDone_ outlive the window,
 * so the entry points read the outcome after the modal run returns.
 */
#include "keypad/keypad_link.h"

#include "keypad/keypad_texts.h"
#include "params/status_record_codec.h"

#include <algorithm>
#include <cstdio>

namespace ostil::keypad {

namespace {

// A reply as it can stand in a message: printable characters as they are, the
// others as their hexadecimal value.
std::string replyText(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (std::uint8_t b : bytes) {
        // Only 0x20..0x7E are kept as characters, so the bytes 'Z', 0x0D become "Z<0D>"; hex has
        // room for "<FF>" plus its terminator.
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

// The window's progress bar runs from 0 to kProgressMax (130); setProgress clamps anything above
// that.
KeypadLink::KeypadLink(DeviceBus& bus, Clock& clock, KeypadLinkHost& host) : bus_(bus), clock_(clock), host_(host) {
    form_.add<form::Label>("Label1", "").setCaption(keypadBuiltIn("Message", msg::kExchangeText));
    form_.add<form::ProgressBar>("ProgressBar1", "").setRange(0, kProgressMax);
}

KeypadLink::~KeypadLink() = default;

// ---- The cable ----------------------------------------------------------------------------

bool KeypadLink::openAttempt(int pauseMs) {
    // Constructing the driver opens the port; if the constructor throws, the attempt fails with
    // the link state left as it was.
    try {
        // A port still held makes the driver refuse this open; the caller releases it.
        port_ = std::make_unique<link::TFT232>(bus_, clock_, protocol::kCableSerial);
    } catch (const link::TFT232Exception&) {
        return false;
    }
    // The pauses come before and after the line set-up, and connected_ is set only once the bit
    // mode, DTR, RTS and baud rate are configured.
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

// A first attempt that succeeds leaves failed_ untouched, while a second attempt that succeeds
// clears it. Between the two attempts the held port is released, because it would make the second
// open fail as well. If both attempts fail, linkText_ shows the no-cable text, which the entry
// points test.
void KeypadLink::pripojporty() {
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

void KeypadLink::release() {
    port_.reset();
    connected_ = false;
}

// Only as many bytes as were counted at the start are read. If more have come in by the end, the
// cable is reopened and those bytes are not returned.
std::vector<std::uint8_t> KeypadLink::ctiport() {
    std::vector<std::uint8_t> bytes;
    if (!port_) return bytes;
    const std::uint32_t waiting = port_->RxQueueCount();
    for (std::uint32_t i = 0; i < waiting; ++i) {
        std::uint8_t b = 0;
        if (!port_->ReadByte(b)) break;
        bytes.push_back(b);
    }
    if (port_->RxQueueCount() != 0) pripojporty();
    return bytes;
}

bool KeypadLink::write(std::uint8_t byte) {
    // Once a write has failed the exchange is lost; a later write that works does not undo that.
    const bool ok = port_ && port_->WriteByte(byte);
    writeOk_ = writeOk_ && ok;
    return ok;
}

// ---- The exchange window -----------------------------------------------------------------------

void KeypadLink::setProgress(int position) { form_.progressBar("ProgressBar1").setPosition(std::min(position, kProgressMax)); }
void KeypadLink::progressBy(int steps) { setProgress(form_.progressBar("ProgressBar1").position() + steps); }

// Each showing starts with writes counted as good and the time-out measured from now. The commands
// stay disabled until FormClose runs.
void KeypadLink::FormShow() {
    showing_ = true;
    writeOk_ = true;
    progressAtMicros_ = clock_.nowMicros();
    lastWaiting_ = 0;
    host_.enableExchangeCommands(false);
    setProgress(0);
    if (!connected_) pripojporty();
    // When no cable could be opened, armWatch fires at once and tick closes the window because no
    // port exists.
    if (!port_) return armWatch();
    // Bytes left from an earlier exchange are drained so they are not counted into this reply.
    reply_ = ctiport();  // stale bytes
    // One query, also when a pending query meets the query before a write.
    if (versionQueryPending_ || versionBeforeWrite_) {
        setProgress(2);
        versionQueryPending_ = false;
        command_ = KeypadCommand::Version;
        write(protocol::kVersionQuery);
    }
    if (command_ == KeypadCommand::Read) {
        for (std::uint8_t b : protocol::kReadBlock) write(b);
    } else if (command_ == KeypadCommand::Write) {
        for (std::uint8_t b : protocol::kWriteBlock) write(b);
        // sendNext_ makes armWatch fire at once, so the first tick sends the marker (writeIndex_
        // 0).
        sendNext_ = true;
    }
    armWatch();
}

// The watch fires at once when tick has work to do without waiting: closing on a lost or failed
// link, or sending a byte that is due. Otherwise it fires on the next byte or at the deadline.
void KeypadLink::armWatch() {
    if (!showing_) return;
    const std::int64_t now = clock_.nowMicros();
    if (!port_ || !connected_ || !writeOk_ || (active_ && sendNext_)) return watch_.armAt(now);
    // The extra microsecond lets tick's check (elapsed strictly greater than the time-out) hold
    // when the deadline is reached.
    std::int64_t deadline = progressAtMicros_ + std::int64_t(protocol::kReplyTimeoutMs) * 1000 + 1;
    const std::uint32_t waiting = port_->RxQueueCount();
    // A reply of its full length is taken once the line has been quiet.
    if (waiting == static_cast<std::uint32_t>(expectedLength_) && command_ != KeypadCommand::Write)
        deadline = std::min(deadline, waitingSinceMicros_ + protocol::kReplyQuietMicros);
    // Clamping to now keeps a deadline that has already passed from being armed in the past.
    watch_.arm(waiting, std::max(deadline, now));
}

void KeypadLink::Timer1Timer() {
    if (!showing_) return;
    tick();
    armWatch();
}

// The order matters. A missing port only closes the window, since there is nothing to release. A
// lost connection or a failed write marks the exchange failed. Recived may close the window
// itself, so showing_ and active_ are checked again afterwards.
void KeypadLink::tick() {
    if (!port_) {
        watch_.stop();
        closeWindow();
        return;
    }
    if (!connected_ || !writeOk_) {
        failed_ = true;
        release();
        closeWindow();
        return;
    }
    if (const std::uint32_t waiting = port_->RxQueueCount(); waiting > 0) Recived(waiting);
    if (!showing_ || !active_) return;

    // progressAtMicros_ is renewed on each reply to a write byte, so during a write the time-out
    // limits the gap between acknowledgments rather than the whole block.
    if (clock_.nowMicros() - progressAtMicros_ > std::int64_t(protocol::kReplyTimeoutMs) * 1000) {
        active_ = false;
        sendNext_ = false;
        // quietErrors_ is set by startUp, so a failed first query at start-up shows no message.
        if (!quietErrors_) host_.showMessageText(msg::kCommunicationError, "  " + replyText(reply_));
        failed_ = true;
        release();
        closeWindow();
        return;
    }
    if (sendNext_) sendNextBlockByte();
}

// writeIndex_ counts the steps. At 0 the block is taken from the host and the marker is sent in
// place of image byte 0. From 1 to kBlockLength-1 the image bytes follow. Past that nothing is
// sent, but the index still grows, and replyToWrite compares it with kBlockLength.
void KeypadLink::sendNextBlockByte() {
    bool ok = true;
    if (writeIndex_ == 0) {
        image_ = host_.encodeBlock();
        ok = write(protocol::kMarker);
    } else if (writeIndex_ < protocol::kBlockLength) {
        ok = write(image_[static_cast<size_t>(writeIndex_)]);
    }
    ++writeIndex_;
    sendNext_ = false;
    if (!ok) {
        failed_ = true;
        release();
        closeWindow();
    }
}

// waitingSinceMicros_ restarts whenever the waiting count changes, so "quiet" means the count has
// stayed the same since then.
void KeypadLink::Recived(std::uint32_t waiting) {
    switch (command_) {
        case KeypadCommand::Version:
        case KeypadCommand::Read: {
            const bool version = command_ == KeypadCommand::Version;
            const std::int64_t now = clock_.nowMicros();
            if (waiting != lastWaiting_) {
                lastWaiting_ = waiting;
                waitingSinceMicros_ = now;
            }
            if (waiting != static_cast<std::uint32_t>(expectedLength_)) {
                // The bar shows how much of the reply is in (it is looked at per byte,
                // not per timer tick, so a fixed step per look would run away).
                if (waitingSinceMicros_ == now)
                    setProgress(2 + static_cast<int>(std::min<std::uint32_t>(waiting, expectedLength_)) * kProgressMax /
                                        expectedLength_);
                host_.processMessages();
                return;
            }
            // A full-length reply is taken only after the count has held for the quiet period.
            if (now - waitingSinceMicros_ < protocol::kReplyQuietMicros) return;
            reply_ = ctiport();
            active_ = false;
            if (version) {
                decodeVersionReply();
            } else if (reply_.size() == protocol::kBlockLength) {
                host_.decodeBlock(std::span<const std::uint8_t, protocol::kBlockLength>(reply_.data(), protocol::kBlockLength));
                blockDone_ = true;
            }
            release();
            closeWindow();
            // The message comes after closeWindow, so the exchange window is already gone when it
            // appears.
            if (version && notKeypad_) {
                setProgress(1);
                host_.showMessageText(msg::kNoKeypad);
            }
            return;
        }
        case KeypadCommand::Write:
            // Write replies are single letters and are handled only when exactly one byte waits.
            if (waiting == 1) replyToWrite();
            return;
        case KeypadCommand::None:
            return;
    }
}

void KeypadLink::replyToWrite() {
    // Renewing the time stamp restarts the reply time-out for the next byte.
    progressAtMicros_ = clock_.nowMicros();
    reply_ = ctiport();
    const char letter = reply_.empty() ? '\0' : static_cast<char>(reply_.front());
    if (letter == protocol::kNextPlease) {
        progressBy(1);
        host_.processMessages();
        sendNext_ = true;
    } else if (letter == protocol::kFinished) {
        // What follows the finished letter is appended so the error message shows the whole reply.
        const std::vector<std::uint8_t> more = ctiport();
        reply_.insert(reply_.end(), more.begin(), more.end());
        active_ = false;
        sendNext_ = false;
        // A "Z" before the last byte went out leaves the keypad with part of the block.
        const bool early = writeIndex_ < protocol::kBlockLength;
        if (early) failed_ = true;
        else blockDone_ = true;
        release();
        closeWindow();
        if (early) host_.showMessageText(msg::kCommunicationError, "  " + replyText(reply_));
    }
}

// The reply is read in pairs of tag and value, and a trailing odd byte is ignored. The device
// counts as a keypad only if some pair carries the keypad tag. Without a version tag, versionText_
// keeps its earlier value.
void KeypadLink::decodeVersionReply() {
    notKeypad_ = true;
    for (size_t i = 0; i + 1 < reply_.size(); i += 2) {
        const char tag = static_cast<char>(reply_[i]);
        if (tag == protocol::kVersionTag) versionText_ = params::firmwareVersionText(reply_[i + 1]);
        if (tag == protocol::kKeypadTag) notKeypad_ = false;
    }
}

// The showing_ guard makes FormClose run once, whichever path closes the window first.
void KeypadLink::closeWindow() {
    if (!showing_) return;
    showing_ = false;
    FormClose();
}

// The pending query flags are cleared here, so a query that failed is not retried by the main
// timer.
void KeypadLink::FormClose() {
    versionQueryPending_ = false;
    versionBeforeWrite_ = false;
    active_ = false;
    watch_.stop();
    command_ = KeypadCommand::None;
    quietErrors_ = false;
    host_.enableExchangeCommands(true);
    if (!writeOk_) host_.showMessageText(msg::kUsbNotRecognised);
    host_.exchangeWindowClosed();
}

void KeypadLink::showExchange() {
    // The main window's timer keeps running while the window is shown; it must not
    // open a second one.
    if (showing_) return;
    FormShow();
    if (showing_) host_.runExchangeWindow();
}

// ---- Entry points of the main window ----------------------------------------------------------

void KeypadLink::startUp() {
    // Only the start-up query runs with quietErrors_ set; each exchange's FormClose clears it.
    quietErrors_ = true;
    versionQueryPending_ = true;
    versionBeforeWrite_ = false;
    active_ = false;
    failed_ = false;
    notKeypad_ = false;
    sendNext_ = false;
}

void KeypadLink::Read1Click() {
    // NotRun stays only when the command is refused before the block exchange.
    lastEnd_ = ExchangeEnd::NotRun;
    pripojporty();
    if (linkText_ == protocol::kNoCableText) {
        host_.showMessageText(msg::kCommunicationError);
        return;
    }
    expectedLength_ = protocol::kVersionReplyLength;
    notKeypad_ = false;
    failed_ = false;
    versionQueryPending_ = true;
    // The version query runs through the main window's timer handler; the block read starts only
    // if the query neither failed nor met a device other than the keypad.
    host_.runMainTimer();
    host_.processMessages();
    if (failed_ || notKeypad_) {
        // Clearing the pending flag keeps the main timer from running the same query again.
        versionQueryPending_ = false;
        return;
    }
    expectedLength_ = protocol::kBlockLength;
    command_ = KeypadCommand::Read;
    active_ = true;
    blockDone_ = false;
    showExchange();
    // A read has no partial outcome: it is either Done or Failed.
    lastEnd_ = blockDone_ ? ExchangeEnd::Done : ExchangeEnd::Failed;
}

void KeypadLink::Zapsat1Click() {
    lastEnd_ = ExchangeEnd::NotRun;
    pripojporty();
    if (linkText_ == protocol::kNoCableText) {
        host_.showMessageText(msg::kCommunicationError);
        return;
    }
    failed_ = false;
    notKeypad_ = false;
    expectedLength_ = protocol::kVersionReplyLength;
    active_ = true;
    // With versionBeforeWrite_ set, FormShow turns this first showing into the version query.
    versionBeforeWrite_ = true;
    showExchange();
    host_.processMessages();
    if (failed_ || notKeypad_) return;

    versionBeforeWrite_ = false;
    versionQueryPending_ = false;
    failed_ = false;
    // Unlike the start-up query, a failed write shows its communication error.
    quietErrors_ = false;
    expectedLength_ = protocol::kBlockLength;
    command_ = KeypadCommand::Write;
    writeIndex_ = 0;
    sendNext_ = false;
    active_ = true;
    blockDone_ = false;
    showExchange();
    // writeIndex_ above 0 means sendNextBlockByte ran at least once, so the keypad may hold part
    // of the block.
    lastEnd_ = blockDone_ ? ExchangeEnd::Done : writeIndex_ > 0 ? ExchangeEnd::WriteCutShort : ExchangeEnd::Failed;
}

// Only flags the query; the main window's timer runs it on its next tick through mainTimerTick.
void KeypadLink::StatusBar1Click() {
    pripojporty();
    if (!connected_) return;
    quietErrors_ = false;
    versionQueryPending_ = true;
}

void KeypadLink::mainTimerTick() {
    // Runs nothing while a window is already showing; the flag stays set for a later tick.
    if (!versionQueryPending_ || showing_) return;
    active_ = true;
    expectedLength_ = protocol::kVersionReplyLength;
    showExchange();
}

}  // namespace ostil::keypad
