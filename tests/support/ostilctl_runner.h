#pragma once
// ostilctl run in-process: a fresh program folder with the shipped data, a
// virtual clock, and the simulated door phone (when there is one) on every bus a
// command opens.
#include "cli/cli.h"
#include "link/cable_kinds.h"
#include "platform/clock.h"
#include "sim/simulated_bus.h"
#include "sim/simulated_door_phone.h"
#include "support/installation.h"
#include "support/temp_dir.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ostil {

struct OstilctlRunner {
    // Thursday 14 May 2026, 09:30:00 on the door phone's clock.
    static constexpr sim::DeviceDateTime kPhoneStart{2026, 5, 14, 9, 30, 0, 4};

    TempDir folder;
    VirtualClock clock;
    // Attached to every bus; null: no cable is plugged in.
    std::shared_ptr<sim::SimulatedDoorPhone> phone = newPhone();
    cli::Environment env{clock, [this](const cli::GlobalOptions&) {
                             auto bus = std::make_unique<sim::SimulatedBus>(clock);
                             if (phone) bus->attach(phone);
                             return std::unique_ptr<DeviceBus>(std::move(bus));
                         }};
    // What the terminal offers.
    std::string input;
    bool errIsTerminal = false;
    bool inIsTerminal = false;

    struct Result {
        int status;
        std::string out, err;
    };

    OstilctlRunner() { installShippedData(folder.path()); }

    std::shared_ptr<sim::SimulatedDoorPhone> newPhone() {
        return std::make_shared<sim::SimulatedDoorPhone>(link::kVrdkCable, kPhoneStart, clock.nowMicros());
    }

    // Runs one command line in the program folder with model 0 ("Ostil S", on the VRDK cable).
    Result operator()(std::vector<std::string> args) {
        args.insert(args.begin(), {"--folder", folder.path(), "--model", "0"});
        std::ostringstream out, err;
        std::istringstream in(input);
        int status = cli::run(args, cli::Streams{out, err, in, errIsTerminal, inIsTerminal}, &env);
        return {status, out.str(), err.str()};
    }

    std::string path(const std::string& name) const { return folder.file(name); }
    std::string contents(const std::string& name) const {
        std::ifstream in(folder.file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder.file(name), std::ios::binary) << bytes;
    }
};

}  // namespace ostil
