#include "about/link_address.h"

#include <cctype>

namespace ostil::about {
namespace {

// Plain ranges rather than std::isalnum, so neither the locale nor bytes above 0x7F can count as
// letters.
bool isAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

bool startsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Rejects empty labels: "a..b", ".a" and "a." all fail, while "a-b.c" passes.
bool isHostName(const std::string& host) {
    if (host.empty()) return false;
    size_t labelLength = 0;
    for (char c : host) {
        if (c == '.') {
            if (labelLength == 0) return false;
            labelLength = 0;
        } else if (isAsciiAlnum(c) || c == '-') {
            ++labelLength;
        } else {
            return false;
        }
    }
    return labelLength > 0;
}

// Example: "Dotaz 1" becomes "Dotaz%201", and each byte of a multibyte UTF-8 letter becomes its
// own %XX.
std::string percentEncoded(const std::string& text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        if (isAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0f];
        }
    }
    return out;
}

// The part between "//" and the path: a host (names, IPv4, [IPv6]) with an optional port.
bool isAuthority(const std::string& authority) {
    // '@' is not allowed, so an authority with a user part is refused.
    if (authority.empty()) return false;
    for (char c : authority) {
        const bool nonAscii = static_cast<unsigned char>(c) >= 0x80;  // an international host name
        if (!(isAsciiAlnum(c) || nonAscii || c == '.' || c == '-' || c == ':' || c == '[' || c == ']' || c == '_' ||
              c == '~'))
            return false;
    }
    return true;
}

}  // namespace

// at == 0 rejects an empty local part. find returns the first '@', so a second '@' falls into the
// host part, where isHostName refuses it.
bool isPlainMailAddress(const std::string& address) {
    const size_t at = address.find('@');
    if (at == std::string::npos || at == 0) return false;
    for (size_t i = 0; i < at; ++i) {
        const char c = address[i];
        if (!(isAsciiAlnum(c) || c == '.' || c == '_' || c == '+' || c == '-')) return false;
    }
    return isHostName(address.substr(at + 1));
}

std::optional<std::string> mailLinkAddress(const std::string& mailAddress, const std::string& subject) {
    if (!isPlainMailAddress(mailAddress)) return std::nullopt;
    return "mailto:" + mailAddress + "?SUBJECT=" + percentEncoded(subject);
}

std::optional<std::string> webLinkAddress(const std::string& address) {
    std::string url = address;
    if (startsWithNoCase(url, "www.")) url = "http://" + url;
    size_t schemeEnd = 0;
    if (startsWithNoCase(url, "http://")) schemeEnd = 7;
    else if (startsWithNoCase(url, "https://")) schemeEnd = 8;
    else return std::nullopt;

    const size_t pathStart = url.find_first_of("/?#", schemeEnd);
    if (!isAuthority(url.substr(schemeEnd, pathStart == std::string::npos ? std::string::npos : pathStart - schemeEnd)))
        return std::nullopt;

    std::string out = url.substr(0, pathStart == std::string::npos ? url.size() : pathStart);
    if (pathStart != std::string::npos)
        for (char c : url.substr(pathStart)) {
            if (isControl(c)) return std::nullopt;
            // Only blanks are escaped; every other byte, including non-ASCII, is copied as it is.
            if (c == ' ') out += "%20";
            else out += c;
        }
    return out;
}

}  // namespace ostil::about
