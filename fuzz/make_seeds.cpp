// Writes the seed inputs of every harness into a folder, one sub-folder per
// harness, from what the programs themselves write: settings files and parameter
// blocks of every shipped model, number records, the simulated door phone's status
// record, Config.ini, the simulated door phone's replies to every command, and
// keypad settings files (the defaults, and one with every control changed).
// The shipped language files and templates are added by tools/fuzz.sh.
//
//   make_seeds OUT_FOLDER
#include "door_phone_script.h"
#include "files/settings_file.h"
#include "fuzz_program.h"
#include "keypad/keypad_catalogue.h"
#include "params/button_fields.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace ostil;

namespace {

std::string outFolder;

void seed(const std::string& harness, const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(outFolder + "/" + harness);
    std::ofstream(outFolder + "/" + harness + "/" + name, std::ios::binary) << bytes;
}

const sim::DeviceDateTime kPhoneTime{2026, 5, 14, 9, 30, 0, 4};

void modelSeeds() {
    fuzz::FuzzProgram program;
    auto& w = *program.window;
    auto& models = w.form().combo("ComboBox16");
    for (int i = 0; i < static_cast<int>(models.items().size()); ++i) {
        models.setItemIndex(i);
        w.applyModelDefaults();
        w.applyModelTemplate();
        w.form().edit(params::numberIndexField(1)).setText("0123456789*#PR");
        w.form().edit(params::numberIndexField(101 + i)).setText("D555");
        seed("settings_file", "model-" + std::to_string(i) + ".BVS", files::encodeSettingsFile(w.form()));
        w.codecs().EncodeParamBlock();
        std::string block;
        for (int pos = 1; pos <= 256; ++pos) block.push_back(static_cast<char>(w.transferState().OutgoingImage[static_cast<size_t>(pos)] & 0xFF));
        block[31] = 85;  // the marker a block read from the door phone carries
        seed("param_block", "model-" + std::to_string(i) + ".bin", block);
    }
    for (int index : {1, 101}) {
        w.codecs().EncodeNumberRecord(index);
        std::string record(1, static_cast<char>(index));
        for (int slot = 1; slot <= params::kNumberRecordLength; ++slot) record.push_back(static_cast<char>(w.transferState().NumberImage[static_cast<size_t>(slot)] & 0xFF));
        seed("number_record", "number-" + std::to_string(index) + ".bin", record);
    }
    w.FormClose();
    std::ifstream in(program.folder.file("Config.ini"), std::ios::binary);
    seed("ini_reader", "Config.ini", std::string(std::istreambuf_iterator<char>(in), {}));
}

void statusSeed() {
    VirtualClock clock;
    sim::SimulatedDoorPhone phone(link::kVrdkCable, kPhoneTime, clock.nowMicros());
    phone.received('V', 0);
    std::string record;
    for (std::uint8_t b; phone.take(std::numeric_limits<std::int64_t>::max(), b);) record.push_back(static_cast<char>(b));
    seed("status_record", "status.bin", record);
}

void scriptSeeds() {
    for (int command = 0; command < fuzz::kCommandCount; ++command) {
        VirtualClock clock;
        auto phone = std::make_shared<sim::SimulatedDoorPhone>(link::kVrdkCable, kPhoneTime, clock.nowMicros());
        auto recorder = std::make_shared<fuzz::RecordingDoorPhone>(phone);
        fuzz::FuzzProgram program(recorder);
        auto& w = *program.window;
        document::TimerLoop loop(program.clock, w);
        loop.runFor(2500);
        recorder->clearScript();
        fuzz::runToEnd(w, loop, command);
        seed("sequencer_replies", "command-" + std::to_string(command) + ".bin",
             std::string(1, static_cast<char>(command)) + recorder->script());
    }
}

// Saved by the keypad window's Save as: its defaults, then every control changed.
void keypadSeeds() {
    fuzz::KeypadFuzzProgram program;
    auto saveAs = [&](const std::string& name) {
        program.window->form().userClick("Ulozitjako1");
        std::ifstream in(program.folder.file(fuzz::KeypadFuzzProgram::kSaveName), std::ios::binary);
        seed("keypad_file", name, std::string(std::istreambuf_iterator<char>(in), {}));
    };
    saveAs("defaults.KDI");
    auto& f = program.window->form();
    for (int i = 1; i <= 5; ++i) f.checkBox("CheckBox" + std::to_string(i)).setChecked(!f.checkBox("CheckBox" + std::to_string(i)).checked());
    for (int i = 1; i <= 8; ++i) f.combo("ComboBox" + std::to_string(i)).setItemIndex(i == 4 || i == 8 ? 1 : 3 + i);
    for (int i = 1; i <= keypad::kCodeCount; ++i) f.edit(keypad::codeFieldName(i)).setText(i == 7 ? "" : std::to_string(10 + i) + "9");
    saveAs("changed.KDI");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds OUT_FOLDER\n");
        return 2;
    }
    outFolder = argv[1];
    modelSeeds();
    statusSeed();
    scriptSeeds();
    keypadSeeds();
    return 0;
}
