#pragma once
// Intel HEX text to firmware packets, with the whole file checked first.
//
// Packets follow the loader's rules: word address = byte address / 2; a data record
// starting below byte 8 is skipped whole; a record gives one packet for data bytes
// 1-8 and a second, four words on, for bytes 9-16 (a missing word or byte is 0xFF);
// the first data record at byte address 0x3E00 or above becomes the end packet and
// ends the file; packets keep the file's order. Extended address records are
// ignored, so data they would move beyond the 16-bit range is refused rather than
// flashed to the wrong place.
//
// Checked before a single packet may go out: every line is a record (blank lines
// aside), hex digits of either case, the record's length against its byte count,
// its checksum, a known record type, at most 16 data bytes at an even address, data
// within the 16-bit range, at least one program packet and at most 2100 in all.
#include "link/loader_protocol.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ostil::firmware {

// The largest image the loader takes (2100 packets) is some 50 kB of HEX text; a
// longer file is no firmware of this door phone and is not read.
constexpr std::size_t kFirmwareFileLimit = std::size_t{1} << 20;

namespace loader = link::loader;

struct HexFault {
    int line = 0;       // 1-based; 0 for a fault of the whole file
    std::string what;   // e.g. "checksum is 3F, the record needs 40"
    // "line 12: checksum is 3F, the record needs 40"
    std::string text() const;
};

// Said before an upgrade from a file without an end record (no data at byte address
// 0x3E00 or above): the run ends after the last packet, but the loader never hears
// that the program is complete.
inline constexpr const char* kNoEndRecordWarning = "No end record: the door phone will stay in its loader.";

struct FirmwareImage {
    std::vector<loader::Packet> packets;
    bool hasEndPacket = false;
};

struct HexReadResult {
    FirmwareImage image;
    bool ok = false;
    HexFault fault;  // when !ok
};

// The firmware window's rule for the name of a file to open, which every face
// applies: at least 8 characters, ending in ".HEX" (any case). Empty when the name
// passes, else why it does not.
std::string hexFileNameFault(const std::string& path);

// Reads and checks a whole HEX text (lines ended by LF, CR LF or CR; a UTF-8
// byte-order mark before the records and what follows a Ctrl-Z are left out).
HexReadResult readFirmwareHex(std::string_view text);

// The wire time of a run over `packets`: every byte and its one-byte answer at 9600
// baud, plus the loader's assumed flash time per packet.
double estimatedUpgradeSeconds(int packets);

}  // namespace ostil::firmware
