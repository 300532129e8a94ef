#pragma once
// Simple codecs for protocol tests, put in place of the main window's: the real
// status-record decoder, and parameter-block and number-record codecs that only
// capture or supply raw bytes.
#include "mainwindow/main_window.h"
#include "params/encode_outcome.h"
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
        w.doorPhone().useRecords(adapter_.get());
    }

private:
    struct Adapter : doorphone::DoorPhoneRecords {
        Adapter(StandInCodecs& c, params::TransferState& t) : c(c), t(t) {}
        void takeStatus(const std::string& record) override {
            t.ReceiveBuffer = record;
            params::DecodeStatusRecord(t);
        }
        bool takeParamBlock(const std::string& block) override {
            c.blocks.push_back(block);
            return true;
        }
        std::string takeNumberRecord(int index, const std::string& record) override {
            c.numbersRead[index] = record;
            return record;
        }
        doorphone::OutgoingBlock paramBlockToSend() override {
            doorphone::OutgoingBlock out;
            out.ok = c.encodeOutcome.ok;
            out.message = c.encodeOutcome.message;
            if (out.ok)
                for (std::size_t i = 0; i < out.bytes.size(); ++i) out.bytes[i] = static_cast<std::uint8_t>(c.block[i + 1] & 0xFF);
            return out;
        }
        doorphone::NumberRecordBytes numberRecordToSend(int index) override {
            if (c.beforeEncodingNumber) c.beforeEncodingNumber(index);
            c.numbersEncoded.push_back(index);
            const std::array<int, 25> slots = c.numberToWrite(index);
            doorphone::NumberRecordBytes record{};
            for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(slots[i + 1] & 0xFF);
            return record;
        }
        StandInCodecs& c;
        params::TransferState& t;
    };
    std::unique_ptr<Adapter> adapter_;
};

}  // namespace ostil
