#include "sim/door_phone_memory.h"

namespace ostil::sim {

namespace {

// The factory image as runs of equal bytes over positions first..last. Dial-code
// and external-code fields start blank (255); the rest holds plain working values
// in the block's own encodings. Positions not listed are 0.
struct Run {
    int first;
    int last;
    std::uint8_t value;
};

constexpr Run kFactoryRuns[] = {
    {1, 1, 0},          // tone dialling
    {2, 2, 11},         // prolong with star
    {3, 14, 255},       // hang-up, password, day and night codes: blank
    {28, 28, 1},        // day mode
    {29, 29, 4},        // buttons on the basic module
    {32, 32, DoorPhoneMemory::kMarker},
    {33, 33, 3},        // rings before answering
    {34, 34, 1},        // 1 s
    {35, 35, 30},
    {36, 36, 60},
    {37, 37, 2},
    {38, 38, 5},
    {39, 39, 15},       // list index 1
    {40, 40, 2},        // list index 0
    {41, 41, 25},       // list index 0
    {42, 43, 10},       // 100 ms tone and gap
    {44, 44, 1},        // 100 ms flash
    {45, 45, 6},        // 1000 ms pause
    {49, 50, 1},        // relay modes 1
    {51, 60, 255},      // relay codes: blank
    {61, 62, 10},       // 5 s relay pulses
    {65, 67, 2},        // 1 s delays
    {70, 74, 85},       // code relay codes "0000"
    {76, 208, 255},     // reserved and all external codes blank
    {217, 217, 3},      // loop-off detection off
    {219, 221, 255},
    {222, 222, 1},      // mute off
    {254, 256, 255},
};

}  // namespace

DoorPhoneMemory::DoorPhoneMemory() : params_(factoryImage()) { clearNumbers(); }

DoorPhoneMemory::ParamBlock DoorPhoneMemory::factoryImage() {
    ParamBlock block{};
    for (const Run& r : kFactoryRuns)
        for (int p = r.first; p <= r.last; ++p) block[p - 1] = r.value;
    return block;
}

DoorPhoneMemory::NumberRecord DoorPhoneMemory::blankRecord() {
    NumberRecord r;
    r.fill(kNoDialCode);
    return r;
}

bool DoorPhoneMemory::isNumberIndex(int index) { return (index >= 1 && index <= 99) || (index >= 101 && index <= 199); }

int DoorPhoneMemory::slotOf(int index) { return index <= 99 ? index - 1 : index - 2; }

std::uint8_t DoorPhoneMemory::param(int position) const {
    return position >= 1 && position <= kParamCount ? params_[position - 1] : 0;
}

bool DoorPhoneMemory::setParam(int position, std::uint8_t value) {
    if (position < 1 || position > kParamCount) return false;
    params_[position - 1] = value;
    return true;
}

const DoorPhoneMemory::NumberRecord& DoorPhoneMemory::numberRecord(int index) const {
    static const NumberRecord blank = blankRecord();
    return isNumberIndex(index) ? numbers_[slotOf(index)] : blank;
}

bool DoorPhoneMemory::setNumberRecord(int index, const NumberRecord& record) {
    if (!isNumberIndex(index)) return false;
    numbers_[slotOf(index)] = record;
    return true;
}

void DoorPhoneMemory::clearNumbers() { numbers_.fill(blankRecord()); }

void DoorPhoneMemory::erase() {
    params_.fill(0xFF);
    clearNumbers();
}

void DoorPhoneMemory::setResetCount(int count) {
    count &= 0xFFFF;
    setParam(kResetHighPosition, std::uint8_t(count >> 8));
    setParam(kResetLowPosition, std::uint8_t(count & 0xFF));
}

}  // namespace ostil::sim
