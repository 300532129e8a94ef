/*
 * Keeps a catalogue of the programs' own English notices with their Czech forms, adds them to a
 * program's list under the Notice section, and turns English text the code produces into the
 * table's text of the matching notice. Each notice's English wording is compiled once into a
 * regular expression whose %1 to %3 capture what was put in. translateNotices splits text into
 * lines, and translateLine tries the patterns in catalogue order, translating each capture in turn
 * before putting it into the table's text. translateFilter does the same for the names of a dialog
 * filter, and shortDateText formats a date with the catalogue's first key.
 */
#include "lang/own_notices.h"

#include "lang/language_table.h"
#include "platform/clock.h"

#include <regex>
#include <vector>

namespace ostil::lang {
namespace {

// One catalogue row: the key under the Notice section and the two built-in texts a program's list
// can take.
struct Notice {
    int key;
    const char* english;  // also what the code writes, the key of the translation
    const char* czech;
};

// Key 1 is the short date format (strftime); the others are texts. A notice that
// ends like the start of a longer one comes after it.
constexpr int kShortDateKey = 1;
// Order matters because the first pattern that matches a whole line wins. "%1, record %2 (%3)"
// sits before "%1, record %2"; otherwise a line like "f, record 5 (r)" would match the shorter
// one, with "5 (r)" as its second insert.
const Notice kNotices[] = {
    {kShortDateKey, "%x", "%-d.%-m.%Y"},
    // Reading a file from outside.
    {2, "The file is larger than %1 bytes: it is not a file of this kind",
     "Soubor je větší než %1 bajtů: není to soubor tohoto druhu"},
    {3, "The file cannot be opened (%1)", "Soubor nelze otevřít (%1)"},
    {4, "Not an ordinary file (a folder, a device or a pipe); choose a file",
     "Nejde o běžný soubor (je to složka, zařízení nebo roura); vyberte soubor"},
    {5, "The file could not be read (%1)", "Soubor se nepodařilo přečíst (%1)"},
    // Saving a file.
    {6, "cannot open the file to write it (%1)", "soubor nelze otevřít pro zápis (%1)"},
    {7, "cannot read the file before writing it (%1)", "soubor nelze před zápisem přečíst (%1)"},
    {8, "cannot write (%1); its earlier contents were written back",
     "nelze zapisovat (%1); původní obsah souboru byl vrácen"},
    {9, "cannot write (%1); its earlier contents could not be written back",
     "nelze zapisovat (%1); původní obsah souboru se nepodařilo vrátit"},
    {10, "no file name was given", "nebyl zadán název souboru"},
    {11, "the folder %1 does not exist", "složka %1 neexistuje"},
    {12, "%1 is not a folder", "%1 není složka"},
    {13, "you may not create files in the folder %1", "ve složce %1 nesmíte vytvářet soubory"},
    {14, "it is a folder", "je to složka"},
    {15, "it is not an ordinary file (a device or a pipe)", "není to běžný soubor (je to zařízení nebo roura)"},
    {16, "the file is write-protected; remove the protection or choose another name",
     "soubor je chráněn proti zápisu; zrušte ochranu nebo zvolte jiný název"},
    {17, "cannot create the file (%1)", "soubor nelze vytvořit (%1)"},
    {18, "cannot write (%1)", "nelze zapisovat (%1)"},
    {19, "cannot replace the file (%1)", "soubor nelze nahradit (%1)"},
    {20, "The file could not be written (%1). A file saved there before is unchanged.",
     "Soubor se nepodařilo zapsat (%1). Soubor, který tam byl uložen dříve, zůstal beze změny."},
    // Settings and keypad files.
    {21, "'%1' is not a valid integer value", "„%1“ není platné celé číslo"},
    {22, "Read beyond end of file", "Čtení za koncem souboru"},
    {23, "%1, record %2 (%3)", "%1, záznam %2 (%3)"},
    {24, "%1, record %2", "%1, záznam %2"},
    {25, "The file was not loaded; the settings are as they were.",
     "Soubor nebyl načten; nastavení zůstalo beze změny."},
    // Label files and pictures.
    {26, "The label file could not be opened:", "Soubor se štítky nelze otevřít:"},
    {27, "The label file could not be written:", "Soubor se štítky nelze zapsat:"},
    {28, "The labels are still in the window; save them again under another name or elsewhere.",
     "Štítky zůstaly v okně; uložte je znovu pod jiným názvem nebo jinam."},
    {29, "The file is not a readable picture:", "Soubor není čitelný obrázek:"},
    {30, "The picture is too large (%1 pixels); the logo may be at most %2 pixels.",
     "Obrázek je příliš velký (%1 bodů); logo smí mít nejvýše %2 bodů."},
    {31, "The logo choice could not be saved to the language file:", "Volbu loga nelze uložit do jazykového souboru:"},
    {32, "Pictures", "Obrázky"},
    {33, "All files", "Všechny soubory"},
    // Firmware files and the upgrade.
    {34, "line %1: %2", "řádek %1: %2"},
    {35, "the line is not a record (it does not start with ':')", "řádek není záznam (nezačíná znakem „:“)"},
    {36, "'%1' is not a hex digit", "„%1“ není šestnáctková číslice"},
    {37, "the record is cut short", "záznam je zkrácený"},
    {38, "the record is longer than its byte count %1", "záznam je delší, než udává jeho počet bajtů %1"},
    {39, "checksum is %1, the record needs %2", "kontrolní součet je %1, záznam vyžaduje %2"},
    {40, "unknown record type %1", "neznámý typ záznamu %1"},
    {41, "a data record of %1 bytes (at most %2)", "datový záznam o %1 bajtech (nejvýše %2)"},
    {42, "an address record of %1 bytes (it needs 2)", "adresní záznam o %1 bajtech (musí mít 2)"},
    {43, "data at address %1 lies beyond the 16-bit address range", "data na adrese %1 leží mimo 16bitový rozsah adres"},
    {44, "data starts at the odd address %1", "data začínají na liché adrese %1"},
    {45, "more than %1 packets: the image is too large for the door phone",
     "více než %1 paketů: program je pro dveřní telefon příliš velký"},
    {46, "the file holds no program data", "soubor neobsahuje žádná data programu"},
    {47, "Upgrade time is about %1 seconds.", "Aktualizace potrvá asi %1 sekund."},
    {48, "Upgrade time is about %1 minutes.", "Aktualizace potrvá asi %1 minut."},
    {73, "No end record: the door phone will stay in its loader.", "Chybí koncový záznam: dveřní telefon zůstane v zavaděči."},
    {74, "the name is shorter than 8 characters", "název je kratší než 8 znaků"},
    {75, "the name does not end in .HEX", "název nekončí příponou .HEX"},
    {76, "The settings were read from the keypad.", "Nastavení bylo načteno z klávesnice."},
    {77, "The settings were written to the keypad.", "Nastavení bylo zapsáno do klávesnice."},
    {78, "The write did not end: the keypad may hold part of the settings only.",
     "Zápis nebyl dokončen: klávesnice může mít uloženu jen část nastavení."},
    {79, "Check the cable and write again.", "Zkontrolujte kabel a zapište znovu."},
    {80, "Texts longer than %1 characters were shortened to fit their fields: %2.",
     "Texty delší než %1 znaků byly zkráceny na délku svých polí: %2."},
    // The phone numbers as a spreadsheet table.
    {81, "Import phone numbers", "Import telefonních čísel"},
    {82, "Export phone numbers", "Export telefonních čísel"},
    {83, "Spreadsheet tables (CSV)", "Tabulky (CSV)"},
    {84, "The phone numbers were not imported; the window is as it was. Correct the table:", "Telefonní čísla nebyla importována; okno zůstalo beze změny. Opravte tabulku:"},
    {85, "(%1 more problems)", "(další problémy: %1)"},
    // The programs' own files.
    {49, "The program's settings cannot be saved:", "Nastavení programu nelze uložit:"},
    {50, "The program works on, but the next start will not remember the language and the other choices of this one.",
     "Program pracuje dál, ale při příštím spuštění si nebude pamatovat jazyk ani další volby."},
    {51, "The communication log cannot be written:", "Záznam komunikace nelze zapisovat:"},
    {52, "The program works on without the log.", "Program pracuje dál bez záznamu."},
    {53, "The firmware log cannot be written:", "Záznam aktualizace firmwaru nelze zapisovat:"},
    {54, "The upgrade went on without the log.", "Aktualizace pokračovala bez záznamu."},
    {55, "The value \"%1\" of \"%2\" on the page \"%3\" is not a number.",
     "Hodnota „%1“ pole „%2“ na stránce „%3“ není číslo."},
    {56, "Correct it and write again; nothing was sent.", "Opravte ji a zapište znovu; nic nebylo odesláno."},
    {57, "The data read do not begin with the 0x55 marker and may not be valid.",
     "Načtená data nezačínají značkou 0x55, mohou být neplatná."},
    {58, "(%1)", "(%1)"},
    // What the system says of a failed file operation.
    {60, "No such file or directory", "Soubor nebo složka neexistuje"},
    {61, "Permission denied", "Přístup odepřen"},
    {62, "No space left on device", "Na disku není místo"},
    {63, "Read-only file system", "Systém souborů je jen pro čtení"},
    {64, "Is a directory", "Je to složka"},
    {65, "Not a directory", "Není to složka"},
    {66, "Input/output error", "Chyba vstupu/výstupu"},
    {67, "Disk quota exceeded", "Překročena disková kvóta"},
    {68, "File name too long", "Název souboru je příliš dlouhý"},
    {69, "Operation not permitted", "Operace není povolena"},
    {70, "Too many levels of symbolic links", "Příliš mnoho úrovní symbolických odkazů"},
    {71, "Device or resource busy", "Zařízení je zaneprázdněno"},
    {72, "File exists", "Soubor již existuje"},
};

// A notice key with the expression built from its English text.
struct Pattern {
    int key;
    std::regex regex;
};

// Puts a backslash before each character that has a meaning in an ECMAScript expression. In the
// replacement, $& stands for the matched character, so "(" becomes "\(" and the notice's text
// matches only itself.
std::string escaped(const std::string& literal) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(literal, special, R"(\$&)");
}

// "%1" ... "%3" match anything, shortest first; the rest matches as written.
const std::vector<Pattern>& patterns() {
    // Built on the first call and kept for the program's life; the function-local static is
    // initialised once even when several threads make the first call.
    static const std::vector<Pattern> all = [] {
        std::vector<Pattern> out;
        for (const Notice& n : kNotices) {
            // The short date key holds a strftime format, not a notice, so no line is matched
            // against it.
            if (n.key == kShortDateKey) continue;
            const std::string english = n.english;
            std::string re;
            std::size_t from = 0;
            for (std::size_t at = english.find('%'); at != std::string::npos; at = english.find('%', at + 1)) {
                // A % not followed by 1, 2 or 3 stays literal text, escaped with the next piece,
                // and the search goes on from the next character.
                if (at + 1 >= english.size() || english[at + 1] < '1' || english[at + 1] > '3') continue;
                // The literal text before the mark is escaped, and a lazy group that also spans
                // line ends takes the insert's place: "line %1: %2" becomes "line ", a group, ":
                // ", a group, with nothing after.
                re += escaped(english.substr(from, at - from)) + "([\\s\\S]*?)";
                from = at + 2;
                // from skips both mark characters and at moves onto the digit, so the next search
                // starts past the mark.
                ++at;
            }
            // The text after the last mark closes the expression; a notice with no marks becomes
            // one fully literal expression.
            re += escaped(english.substr(from));
            out.push_back({n.key, std::regex(re)});
        }
        return out;
    }();
    return all;
}

// Gives the table's text of the first notice whose pattern matches the whole line, or the line
// unchanged when none does.
std::string translateLine(const std::string& line, const TLanguageTable& table) {
    for (const Pattern& p : patterns()) {
        std::smatch m;
        if (!std::regex_match(line, m, p.regex)) continue;
        std::string out = table.text(kNoticeSection, p.key);
        for (std::size_t i = 1; i < m.size() && i <= 3; ++i) {
            const std::string mark = "%" + std::to_string(i);
            const std::string insert = translateLine(m[i].str(), table);
            // Every occurrence of the mark is replaced, and the search resumes after the inserted
            // text, so a mark inside an insert is not replaced again here.
            for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + insert.size()))
                out.replace(at, mark.size(), insert);
        }
        return out;
    }
    return line;
}

}  // namespace

// Each notice becomes an entry with one unnamed Stored target. The table reads its key into its
// texts, but because the target has no name, it is not kept as a stored text.
void appendNoticeTexts(LanguageList& list, NoticeBuiltIn builtIn) {
    for (const Notice& n : kNotices)
        list.push_back(LanguageText{kNoticeSection, n.key, builtIn == NoticeBuiltIn::Czech ? n.czech : n.english, {storedAs()}});
}

std::string translateNotices(const std::string& text, const TLanguageTable& table) {
    // A table whose list lacks the Notice section reads none of these keys, and text would give
    // empty strings for them, so the text is returned unchanged.
    if (!table.has(kNoticeSection, kShortDateKey)) return text;
    std::string out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = text.find('\n', from);
        std::string line = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        // A line ended by CR LF keeps its CR.
        const bool cr = !line.empty() && line.back() == '\r';
        // The CR is taken off before matching, since the patterns end with the notice's own text,
        // and is put back afterwards, so "Is a directory\r\n" keeps its CR LF.
        if (cr) line.pop_back();
        out += translateLine(line, table) + (cr ? "\r" : "");
        if (end == std::string::npos) return out;
        // The LF found is written back, so a final LF yields an empty last line that stays empty.
        out += '\n';
        from = end + 1;
    }
}

std::string translateFilter(const std::string& filter, const TLanguageTable& table) {
    std::string out;
    std::size_t from = 0;
    // Filter pieces alternate between name and pattern, starting with a name. In
    // "Pictures|*.bmp|All files|*", only "Pictures" and "All files" are translated; the patterns
    // pass as written.
    for (bool name = true;; name = !name) {
        const std::size_t end = filter.find('|', from);
        const std::string piece = filter.substr(from, end == std::string::npos ? std::string::npos : end - from);
        out += name ? translateNotices(piece, table) : piece;
        if (end == std::string::npos) return out;
        out += '|';
        from = end + 1;
    }
}

std::string shortDateText(std::chrono::system_clock::time_point t, const TLanguageTable& table) {
    // An empty format, whether from a key present with no value or from a list without the key,
    // falls back to "%x".
    const std::string& format = table.text(kNoticeSection, kShortDateKey);
    return localTimeText(t, format.empty() ? "%x" : format.c_str());
}

}  // namespace ostil::lang
