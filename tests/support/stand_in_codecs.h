#pragma once
// Simple codecs for protocol tests, plugged into the main window's codec hooks:
// a status-record decoder that fills the decoded status, and parameter-block and
// number-record codecs that only capture or supply raw bytes.
#include "mainwindow/main_window.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ostil {

struct StandInCodecs {
    // Raw bytes of every parameter block received, in order.
    std::vector<std::string> blocks;
    // Raw bytes of the number records received, by number index.
    std::map<int, std::string> numbersRead;
    // Number indexes in the order they were encoded for writing.
    std::vector<int> numbersEncoded;
    // What the encoders supply: slot values 1-256 of the block, and the 24 slots
    // of a number record by index.
    std::array<int, 257> block{};
    std::function<std::array<int, 25>(int)> numberToWrite = [](int) {
        std::array<int, 25> r{};
        r.fill(255);
        return r;
    };
    // Returned by the block encoder.
    params::EncodeOutcome encodeOutcome;
    // Runs before a number record is encoded (tests switch faults on here).
    std::function<void(int)> beforeEncodingNumber;

    void install(mainwindow::MainWindow& w) {
        params::TransferState& t = w.transfer;
        w.decodeStatusRecord = [&t] { decodeStatus(t); };
        w.decodeParamBlock = [this, &t] {
            blocks.push_back(t.ReceiveBuffer);
            return true;
        };
        w.encodeParamBlock = [this, &t] {
            if (encodeOutcome.ok) t.OutgoingImage = block;
            return encodeOutcome;
        };
        w.decodeNumberRecord = [this, &t](int index) { numbersRead[index] = t.ReceiveBuffer; };
        w.encodeNumberRecord = [this, &t](int index) {
            if (beforeEncodingNumber) beforeEncodingNumber(index);
            numbersEncoded.push_back(index);
            t.NumberImage = numberToWrite(index);
        };
    }

    // Pairs of a letter and a value: V version, S N H R M D clock in BCD (each put
    // in front of the text so far), I J reset count low and high, G day mode.
    static void decodeStatus(params::TransferState& t) {
        const std::string& r = t.ReceiveBuffer;
        auto bcd = [](unsigned char v) { return std::to_string(v >> 4) + std::to_string(v & 0x0F); };
        int resetLow = 0;
        for (std::size_t i = 0; i + 1 < r.size(); i += 2) {
            auto v = static_cast<unsigned char>(r[i + 1]);
            switch (r[i]) {
            case 'V': {
                std::string digits = std::to_string(v);
                t.FirmwareVersionText = digits.substr(0, 1) + "." + digits.substr(1);
                break;
            }
            case 'S': t.DeviceClockText = bcd(v & 0x7F); break;
            case 'N':
            case 'H': t.DeviceClockText = bcd(v) + ":" + t.DeviceClockText; break;
            case 'R': t.DeviceClockText = "20" + bcd(v) + " / " + t.DeviceClockText; break;
            case 'M':
            case 'D': t.DeviceClockText = bcd(v) + "." + t.DeviceClockText; break;
            case 'I': resetLow = v; break;
            case 'J': t.ResetCount = std::to_string(resetLow + 256 * v); break;
            case 'G': t.DayModeFlag = v == 'D'; break;
            default: break;
            }
        }
    }
};

}  // namespace ostil
