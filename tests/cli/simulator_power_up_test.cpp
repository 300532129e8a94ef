// Under --simulate the door phone powers up holding the selected model's
// defaults, so a first read gives what `new` gives.
#include "cli/cli_session.h"
#include "support/ostilctl_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ostil {
namespace {

// Runs ostilctl with the bus that cli::makeBus builds from the options, on this runner's virtual
// clock, so the program's own simulated door phone answers.
struct SimulateRunner : OstilctlRunner {
    SimulateRunner() {
        // The programs' own --simulate bus, in virtual time.
        env.makeBus = [this](const cli::GlobalOptions& o) { return cli::makeBus(o, clock); };
    }
    // Puts "--model N" and the simulate flag in front of the command, e.g. run({"read", p}, 3,
    // "--simulate=zemi") runs "--model 3 --simulate=zemi read p".
    Result run(std::vector<std::string> args, int model, const char* simulate) {
        args.insert(args.begin(), {"--model", std::to_string(model), simulate});
        return (*this)(args);
    }
};

TEST(SimulatorPowerUp, AFirstReadEqualsTheModelsNewFileForEveryShippedModel) {
    // Models 0 to 2 are simulated with plain --simulate, and models 3 and 4 with --simulate=zemi.
    const struct {
        int model;
        const char* simulate;
    } models[] = {{0, "--simulate"}, {1, "--simulate"}, {2, "--simulate"}, {3, "--simulate=zemi"}, {4, "--simulate=zemi"}};
    for (const auto& m : models) {
        // A new runner for each model, so no file or simulated state from the model before carries
        // over.
        SimulateRunner ostilctl;
        auto read = ostilctl.run({"read", ostilctl.path("a.BVS")}, m.model, m.simulate);
        ASSERT_EQ(read.status, 0) << m.model << read.err;
        ASSERT_EQ(ostilctl.run({"new", ostilctl.path("b.BVS")}, m.model, m.simulate).status, 0);
        // The test takes status 0 from diff as "the read file equals the new file", and shows
        // diff's listing when they differ.
        auto diff = ostilctl.run({"diff", ostilctl.path("a.BVS"), ostilctl.path("b.BVS")}, m.model, m.simulate);
        EXPECT_EQ(diff.status, 0) << "model " << m.model << "\n" << diff.out;
    }
}

TEST(SimulatorPowerUp, ABlankEepromIsRefusedAsTheDoorPhoneReportsIt) {
    // The variable is set only around the one read and unset right after it, so other tests see
    // the normal EEPROM.
    SimulateRunner ostilctl;
    ::setenv("OSTIL_SIM_EEPROM", "blank", 1);
    auto read = ostilctl.run({"read", ostilctl.path("a.BVS")}, 0, "--simulate");
    ::unsetenv("OSTIL_SIM_EEPROM");
    // Status 3, together with the message text itself, must reach the user.
    EXPECT_EQ(read.status, 3);
    EXPECT_NE(read.err.find("Error in data reading - EEPROM"), std::string::npos) << read.err;
}

}  // namespace
}  // namespace ostil
