#include "firmware/reply_wait.h"

#include <algorithm>

namespace ostil::firmware {

void QueueLookingWait::until(std::int64_t deadlineMicros) {
    for (;;) {
        if (link_.Port && link_.Port->RxQueueCount() > 0) return;
        const std::int64_t now = clock_.nowMicros();
        if (now >= deadlineMicros) return;
        clock_.sleepUntilMicros(std::min(deadlineMicros, now + kLookMicros));
    }
}

void runLoader(LoaderSession& session, ReplyWait& wait, const std::function<bool()>& stop) {
    while (!session.ended()) {
        session.step();
        if (session.ended() || (stop && stop())) return;
        wait.until(session.nextStepMicros());
    }
}

}  // namespace ostil::firmware
