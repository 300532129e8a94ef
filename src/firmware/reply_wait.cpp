#include "firmware/reply_wait.h"

namespace ostil::firmware {

void LinkReplyWait::until(std::int64_t deadlineMicros) {
    if (link_.Port) link_.Port->WaitRxQueue(0, deadlineMicros);
    else clock_.sleepUntilMicros(deadlineMicros);
}

void runLoader(LoaderSession& session, ReplyWait& wait, const std::function<bool()>& stop) {
    while (!session.ended()) {
        session.step();
        if (session.ended() || (stop && stop())) return;
        wait.until(session.nextStepMicros());
    }
}

}  // namespace ostil::firmware
