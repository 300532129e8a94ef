#pragma once
// Simple codecs for protocol tests, put in place of the main window's: the real
// status-record decoder, and parameter-block and number-record codecs that only
// capture or supply raw bytes.
#include "mainwindow/main_window.h"
#include "params/status_record_codec.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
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

    // Puts these codecs in place of the window's; the status record goes to the real decoder.
    void install(mainwindow::MainWindow& w) {
        adapter_ = std::make_unique<Adapter>(*this, w.transferState());
        w.useTransferCodecs(adapter_.get());
    }

private:
    struct Adapter : mainwindow::TransferCodecs {
        Adapter(StandInCodecs& c, params::TransferState& t) : c(c), t(t) {}
        void decodeStatusRecord() override { params::DecodeStatusRecord(t); }
        bool decodeParamBlock() override {
            c.blocks.push_back(t.ReceiveBuffer);
            return true;
        }
        params::EncodeOutcome encodeParamBlock() override {
            if (c.encodeOutcome.ok) t.OutgoingImage = c.block;
            return c.encodeOutcome;
        }
        void decodeNumberRecord(int index) override { c.numbersRead[index] = t.ReceiveBuffer; }
        void encodeNumberRecord(int index) override {
            if (c.beforeEncodingNumber) c.beforeEncodingNumber(index);
            c.numbersEncoded.push_back(index);
            t.NumberImage = c.numberToWrite(index);
        }
        StandInCodecs& c;
        params::TransferState& t;
    };
    std::unique_ptr<Adapter> adapter_;
};

}  // namespace ostil
