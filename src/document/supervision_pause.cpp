#include "document/supervision_pause.h"

#include "document/document_core.h"

namespace ostil::document {

SupervisionPause::SupervisionPause(DocumentCore& w) : w_(w) {
    w_.doorPhone().setPollEnabled(false);
    w_.replyWatch().stop();
    w_.supervisorTimer().stop();
}

SupervisionPause::~SupervisionPause() {
    w_.doorPhone().setPollEnabled(true);
    // The engine looks at once, as a restarted tick would.
    w_.replyWatch().armAt(w_.clock().nowMicros());
    w_.supervisorTimer().start();
}

}  // namespace ostil::document
