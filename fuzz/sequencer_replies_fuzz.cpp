// The door phone answering anything at all. The first byte picks the command the
// window runs (a read, a write, the clock, the day/night switch); the rest is the
// door phone's side, a script of replies (door_phone_script.h).
// Every transfer must end, by its last reply, an error letter or a time-out.
#include "fuzz_program.h"
#include "door_phone_script.h"
#include "document/timer_loop.h"

#include <cstdlib>
#include <string_view>

using namespace ostil;


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto phone = std::make_shared<fuzz::ScriptedDoorPhone>();
    static fuzz::FuzzProgram program(phone);
    if (size == 0) return 0;
    auto& w = *program.window;
    document::TimerLoop loop(program.clock, w);
    loop.runFor(2500);  // the supervisor opens the cable and polls
    phone->play(fuzz::bytesOf(data + 1, size - 1));
    // Whatever the door phone answers, the command has to end.
    if (!fuzz::runToEnd(w, loop, data[0])) std::abort();
    phone->play({});
    program.forgetMessages();
    return 0;
}
