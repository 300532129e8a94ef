/*
 * Steps a loader run and, between steps, blocks until a reply byte is readable or the run's next
 * step is due.
 */
#include "firmware/reply_wait.h"

namespace ostil::firmware {

void LinkReplyWait::until(std::int64_t deadlineMicros) {
    if (link_.Port) link_.Port->WaitRxQueue(0, deadlineMicros);
    else clock_.sleepUntilMicros(deadlineMicros);
}

void runLoader(LoaderEngine& engine, ReplyWait& wait, const std::function<bool()>& stop) {
    while (!engine.ended()) {
        engine.step();
        // A running engine always steps once before stop is first asked.
        if (engine.ended() || (stop && stop())) return;
        wait.until(engine.nextStepMicros());
    }
}

}  // namespace ostil::firmware
