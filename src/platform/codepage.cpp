/*
 * Converts text between Windows-1250 bytes and UTF-8 with iconv, and decides how a file's bytes
 * are encoded. Both converters return all-ASCII input unchanged without touching iconv. Otherwise
 * a per-thread Converter runs iconv through a 512-byte buffer and hands each refused position to a
 * callback that appends a replacement and says how far to skip. fileTextToUtf8 classifies the
 * bytes first, then drops the byte-order mark, passes UTF-8 through, or converts from
 * Windows-1250.
 */
#include "platform/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace ostil {
namespace {

class Converter {
public:
    // Throws when iconv cannot pair the two encodings, so a Converter always holds an open
    // descriptor.
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts, calling onBad for an input position iconv refuses; onBad appends a
    // replacement and returns how many input bytes to skip.
    template <class OnBad>
    std::string run(std::string_view in, OnBad onBad) {
        // Resets shift state, because the converter is reused for every call on the thread.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        out.reserve(in.size() * 2 + 8);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char buf[512];
        while (srcLeft > 0) {
            char* dst = buf;
            size_t dstLeft = sizeof buf;
            size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buf, static_cast<size_t>(dst - buf));
            if (r == static_cast<size_t>(-1)) {
                // E2BIG only means the buffer filled; its bytes were appended above, so the loop
                // goes on from where iconv stopped.
                if (errno == E2BIG) continue;
                // Invalid or incomplete input stops iconv at `src`; the callback gets the rest of
                // the input, and its skip is clamped so it cannot run past the end.
                size_t skip = onBad(out, std::string_view(src, srcLeft));
                if (skip > srcLeft) skip = srcLeft;
                src += skip;
                srcLeft -= skip;
                // Clears any partial state left by the refused bytes before converting again.
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

private:
    iconv_t cd_;
};

// Continuation bytes and invalid leads give 1, so a bad stretch is skipped one byte at a time,
// each byte costing one '?'.
size_t utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

std::string cp1250ToUtf8(std::string_view bytes) {
    bool ascii = true;
    // ASCII bytes are identical in both encodings, so input without a byte of 0x80 or above is
    // copied as is.
    for (unsigned char c : bytes) if (c >= 0x80) { ascii = false; break; }
    if (ascii) return std::string(bytes);
    thread_local Converter conv("UTF-8", "WINDOWS-1250");
    return conv.run(bytes, [](std::string& out, std::string_view) {
        out += "\xEF\xBF\xBD";
        return size_t{1};
    });
}

std::string utf8ToCp1250(std::string_view text) {
    bool ascii = true;
    for (unsigned char c : text) if (c >= 0x80) { ascii = false; break; }
    if (ascii) return std::string(text);
    thread_local Converter conv("WINDOWS-1250", "UTF-8");
    return conv.run(text, [](std::string& out, std::string_view rest) {
        out += '?';
        return utf8SequenceLength(static_cast<unsigned char>(rest.front()));
    });
}

std::size_t cp1250Length(std::string_view utf8) {
    std::size_t n = 0;
    // Counts every byte that is not a UTF-8 continuation byte, that is, one per code point of
    // valid UTF-8; a two-byte sequence counts once, matching the one byte (or '?') that
    // utf8ToCp1250 writes for it.
    for (unsigned char c : utf8) if ((c & 0xC0) != 0x80) ++n;
    return n;
}

namespace {

// Valid UTF-8 (no overlong forms, no surrogates) holding a byte above 0x7F.
bool isUtf8WithNonAscii(std::string_view s) {
    bool nonAscii = false;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        nonAscii = true;
        size_t n;
        unsigned int cp;
        // Leads 0xC0, 0xC1 and 0xF5 and above can only start overlong or out-of-range forms, so
        // they are refused here.
        if (c >= 0xC2 && c <= 0xDF) n = 1, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) n = 2, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) n = 3, cp = c & 0x07;
        else return false;
        for (size_t k = 1; k <= n; ++k) {
            if (i + k >= s.size()) return false;
            const unsigned char b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // Three-byte forms below 0x800 are overlong and 0xD800 to 0xDFFF are surrogates; four-byte
        // forms must land between 0x10000 and 0x10FFFF.
        if ((n == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += n + 1;
    }
    return nonAscii;
}

}  // namespace

TextEncoding detectTextEncoding(std::string_view bytes) {
    // Input shorter than the mark yields a shorter substring, which never compares equal.
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) return TextEncoding::Utf8WithBom;
    return isUtf8WithNonAscii(bytes) ? TextEncoding::Utf8 : TextEncoding::Cp1250;
}

std::string fileTextToUtf8(std::string_view bytes) {
    switch (detectTextEncoding(bytes)) {
        case TextEncoding::Utf8WithBom: return std::string(bytes.substr(kUtf8Bom.size()));
        case TextEncoding::Utf8: return std::string(bytes);
        case TextEncoding::Cp1250: break;
    }
    // Empty or pure ASCII input lands here as Cp1250; the ASCII path of cp1250ToUtf8 returns it
    // unchanged.
    return cp1250ToUtf8(bytes);
}

}  // namespace ostil
