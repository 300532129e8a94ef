/*
 * Reads and writes INI files in the private-profile manner. Reads go through parsed, which caches
 * the file's sections converted to UTF-8 and reads the file again only when its modification time
 * or size changes; readString, readInteger, hasKey and sectionNames all query that cache. Writes
 * work on the raw lines instead: writeValues reads the bytes in the file's own encoding, lets
 * setKey replace or insert one line per value, replaces the file through writeFileAtomically and
 * then marks the cache stale. Both paths share the header and key-line rules, so what is written
 * is found again by the reader.
 */
#include "platform/ini_file.h"

#include "platform/atomic_file.h"
#include "platform/codepage.h"
#include "platform/outside_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <climits>

namespace ostil {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool equalNoCase(std::string_view a, std::string_view b) {
    // Names compare byte by byte after std::tolower, and names of different lengths never match.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

bool readWhole(const std::string& path, std::string& out, std::string& reason) {
    // The read goes through readOutsideFile with the text limit, so a folder, a device, a pipe or
    // a file over 1 MiB reads as failed, and reason tells why.
    OutsideFile file = readOutsideFile(path, kTextFileLimit);
    reason = file.reason;
    out = std::move(file.bytes);
    return file.ok();
}

std::vector<std::string> splitLines(const std::string& bytes, std::string& eol) {
    std::vector<std::string> lines;
    eol = "\r\n";
    size_t lf = bytes.find('\n');
    // The first line end decides the style of the whole file: a bare LF gives "\n", while a CR LF,
    // or no LF at all, keeps "\r\n". writeValues writes every line back with that style.
    if (lf != std::string::npos && (lf == 0 || bytes[lf - 1] != '\r')) eol = "\n";
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        // The CR of a CR LF is dropped, and a final line end produces no extra empty line, so
        // "a\nb\n" gives "a" and "b".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// "[name]" -> name; empty optional when the line is no section header.
bool sectionHeader(std::string_view line, std::string_view& name) {
    line = trim(line);
    if (line.size() < 2 || line.front() != '[') return false;
    size_t close = line.find(']');
    if (close == std::string_view::npos) return false;
    // Text after "]" is ignored, so "[Main] x" names "Main", and "[]" names a section with an
    // empty name.
    name = trim(line.substr(1, close - 1));
    return true;
}

bool keyLine(std::string_view line, std::string_view& key, std::string_view& value) {
    std::string_view t = trim(line);
    // A line whose first non-blank character is ";" is a comment. A key line needs an "=", "=x"
    // gives an empty key, and the value keeps its blanks for iniCleanValue.
    if (t.empty() || t.front() == ';') return false;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    key = trim(line.substr(0, eq));
    value = line.substr(eq + 1);
    return true;
}

}  // namespace

std::string iniCleanValue(std::string_view raw) {
    std::string_view v = trim(raw);
    // Quotes are removed only when both ends carry the same mark: a value in double quotes loses
    // them, while a double quote at one end and a single one at the other are both kept.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return std::string(v);
}

bool iniParseInteger(std::string_view text, int& out) {
    std::string_view t = trim(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    int base = 10;
    // The "0x" prefix counts only with something after it, so "0x" alone stays in base 10 and
    // fails on the x.
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        base = 16;
        t.remove_prefix(2);
    }
    if (t.empty()) return false;
    long long value = 0;
    for (char c : t) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        value = value * base + d;
        // Stopping above 0xFFFFFFFF keeps the long long from overflowing and refuses magnitudes
        // that no 32-bit value holds.
        if (value > 0xFFFFFFFFLL) return false;
    }
    // Negation comes before the mask, so "-5" becomes 0xFFFFFFFB and reads back as -5, while
    // "0xFFFFFFFF" gives -1.
    if (negative) value = -value;
    // Hexadecimal values above INT_MAX wrap as the 32-bit profile functions do.
    out = static_cast<int>(static_cast<unsigned int>(value & 0xFFFFFFFFLL));
    return true;
}

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

bool IniFile::exists() const {
    struct stat st{};
    return ::stat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

const std::vector<IniFile::Section>* IniFile::parsed() const {
    struct stat st{};
    // A missing or non-regular file drops the cache, so a file that appears again later is read
    // afresh.
    if (::stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        sections_.clear();
        loaded_ = false;
        return nullptr;
    }
    // The stamp joins the seconds and nanoseconds of the modification time in one number. Together
    // with the size, it decides whether the cached sections still match the file.
    long long t = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    if (loaded_ && t == stampTime_ && st.st_size == stampSize_) return &sections_;
    std::string bytes;
    // A read failure records its reason in lastError_ and reads as a missing file.
    if (!readWhole(path_, bytes, lastError_)) {
        sections_.clear();
        loaded_ = false;
        return nullptr;
    }
    sections_.clear();
    std::string eol;
    Section* current = nullptr;
    // Names and values cross as UTF-8, whichever encoding the file has.
    for (const std::string& line : splitLines(fileTextToUtf8(bytes), eol)) {
        std::string_view name, key, value;
        if (sectionHeader(line, name)) {
            // A repeated section header continues the first section of that name.
            auto it = std::find_if(sections_.begin(), sections_.end(), [&](const Section& s) { return equalNoCase(s.name, name); });
            if (it == sections_.end()) {
                sections_.push_back({std::string(name), {}});
                current = &sections_.back();
            } else {
                current = &*it;
            }
        } else if (current && keyLine(line, key, value)) {
            current->entries.push_back({std::string(key), iniCleanValue(value)});
        }
    }
    stampTime_ = t;
    stampSize_ = st.st_size;
    loaded_ = true;
    return &sections_;
}

std::string IniFile::readString(const std::string& section, const std::string& key, const std::string& defaultValue) const {
    const auto* secs = parsed();
    if (!secs) return defaultValue;
    for (const Section& s : *secs) {
        if (!equalNoCase(s.name, section)) continue;
        for (const Entry& e : s.entries)
            if (equalNoCase(e.key, key)) return e.value;
        // Repeated headers were merged during parsing, so this is the only section of that name,
        // and a key missing here ends the search.
        return defaultValue;
    }
    return defaultValue;
}

bool IniFile::hasKey(const std::string& section, const std::string& key) const {
    const std::string marker = "\x01\x02";
    // The key counts as found when readString returns anything other than the marker it was given
    // as the default.
    return readString(section, key, marker) != marker;
}

int IniFile::readInteger(const std::string& section, const std::string& key, int defaultValue) const {
    const std::string marker = "\x01\x02";
    std::string text = readString(section, key, marker);
    if (text == marker) return defaultValue;
    int value;
    // A key that is present but not a whole number, such as "12a", also gives the default.
    return iniParseInteger(text, value) ? value : defaultValue;
}

std::vector<std::string> IniFile::sectionNames() const {
    std::vector<std::string> names;
    if (const auto* secs = parsed())
        for (const Section& s : *secs) names.push_back(s.name);
    return names;
}

namespace {

// Sets one key in the file's lines: replaced in place, or added at the end of its section.
void setKey(std::vector<std::string>& lines, const std::string& sec, const std::string& k, const std::string& newLine) {
    // secLine left at lines.size() means the section was not found; only the first header with
    // that name is used.
    size_t secLine = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view name;
        if (sectionHeader(lines[i], name) && equalNoCase(name, sec)) { secLine = i; break; }
    }
    if (secLine == lines.size()) {
        // A blank line separates the new section from earlier content, unless the file is empty or
        // already ends with a blank line.
        if (!lines.empty() && !trim(lines.back()).empty()) lines.push_back("");
        lines.push_back("[" + sec + "]");
        lines.push_back(newLine);
        return;
    }
    size_t lastContent = secLine;
    for (size_t end = secLine + 1; end < lines.size(); ++end) {
        std::string_view name, kk, vv;
        if (sectionHeader(lines[end], name)) break;
        // Only the first line for the key is replaced, and comment lines never match because
        // keyLine refuses them.
        if (keyLine(lines[end], kk, vv) && equalNoCase(kk, k)) {
            lines[end] = newLine;
            return;
        }
        if (!trim(lines[end]).empty()) lastContent = end;
    }
    // The new line goes after the section's last non-blank line, so blank lines before the next
    // header stay between the sections. Given [A], x=1, a blank line and [B], a new key for A
    // lands right after x=1.
    lines.insert(lines.begin() + static_cast<long>(lastContent + 1), newLine);
}

}  // namespace

bool IniFile::writeString(const std::string& section, const std::string& key, const std::string& value) {
    return writeValues({{section, key, value}});
}

bool IniFile::writeValues(const std::vector<IniValue>& values) {
    std::string bytes;
    std::string eol = "\r\n";
    std::vector<std::string> lines;
    // A file in UTF-8 stays in UTF-8, its byte-order mark too; a new one is Windows-1250.
    TextEncoding encoding = TextEncoding::Cp1250;
    std::string reason;
    // When the file is not there at all, it starts empty, in Windows-1250 with CR LF line ends.
    if (readWhole(path_, bytes, reason)) {
        encoding = detectTextEncoding(bytes);
        // The byte-order mark is taken off so that it does not join the first line, and it is put
        // back in front when the text is rebuilt.
        if (encoding == TextEncoding::Utf8WithBom) bytes.erase(0, kUtf8Bom.size());
        lines = splitLines(bytes, eol);
    } else if (struct stat st{}; ::stat(path_.c_str(), &st) == 0) {
        // A file that is there but cannot be read would lose its other keys.
        lastError_ = reason;
        return false;
    }
    // The lines stay in the file's own encoding, so each untouched line is written back byte for
    // byte. The new names and values are encoded to match before setKey compares them.
    auto encoded = [encoding](const std::string& utf8) { return encoding == TextEncoding::Cp1250 ? utf8ToCp1250(utf8) : utf8; };
    // Values apply in order, so a key given twice ends with the later value.
    for (const IniValue& v : values) {
        const std::string k = encoded(v.key);
        setKey(lines, encoded(v.section), k, k + "=" + encoded(v.value));
    }
    std::string out(encoding == TextEncoding::Utf8WithBom ? kUtf8Bom : std::string_view());
    // Every line, including the last, ends with the detected line end.
    for (const std::string& l : lines) out += l + eol;
    lastError_.clear();
    const bool ok = writeFileAtomically(path_, out, &lastError_);
    // Clearing loaded_ makes the next read parse the file again, even when its time and size
    // happen to match the old stamp.
    loaded_ = false;
    return ok;
}

bool IniFile::writeInteger(const std::string& section, const std::string& key, int value) {
    return writeString(section, key, std::to_string(value));
}

}  // namespace ostil
