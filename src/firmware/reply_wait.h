#pragma once
// How a run without a window waits between its steps: until a byte is readable on
// the link or the run's next step is due, whichever comes first.
#include "firmware/loader_engine.h"
#include "link/link_state.h"
#include "platform/clock.h"

#include <cstdint>
#include <functional>

namespace ostil::firmware {

class ReplyWait {
public:
    virtual ~ReplyWait() = default;
    virtual void until(std::int64_t deadlineMicros) = 0;
};

// Blocks in the link's wait (TFT232::WaitRxQueue): a byte readable, or the deadline.
class LinkReplyWait : public ReplyWait {
public:
    LinkReplyWait(Clock& clock, link::TLinkState& link) : clock_(clock), link_(link) {}
    void until(std::int64_t deadlineMicros) override;

private:
    Clock& clock_;
    link::TLinkState& link_;
};

// Steps the run until it ends or stop() says so (checked after every step).
void runLoader(LoaderEngine& engine, ReplyWait& wait, const std::function<bool()>& stop = {});

}  // namespace ostil::firmware
