/*
 * Builds, once, the fixed list of printout lines in printing order. A small builder appends
 * PrintLine records through chained calls. Two helpers expand the per-relay parameter and
 * external-code blocks from a relay number. build() lays out sections 0 to 15 and then one line
 * per button page. settingsPrintoutLines() keeps the result in a function-local static, so every
 * caller shares the same vector, built on first use.
 */
#include "print/settings_printout_lines.h"

#include "params/button_fields.h"
#include "params/parameter_catalogue.h"

namespace ostil::print {
namespace {

// The defaults give a plain line that is uncut, regular and unmasked; index matters only for the
// kinds that read it.
PrintLine line(LineKind kind, int index = 0, std::string key = {}, bool cut = false, bool bold = false, bool masked = false) {
    return PrintLine{kind, index, std::move(key), cut, bold, masked};
}

class Lines {
public:
    Lines& section(int index) { return add(line(LineKind::SectionTitle, index)); }
    Lines& row(const std::string& key) { return add(line(LineKind::Parameter, 0, key)); }
    Lines& rows(std::initializer_list<const char*> keys) {
        for (const char* k : keys) row(k);
        return *this;
    }
    // Rows whose captions are cut to the label width limit.
    Lines& cutRows(std::initializer_list<const char*> keys) {
        for (const char* k : keys) add(line(LineKind::Parameter, 0, k, true));
        return *this;
    }
    Lines& heading(const std::string& key) { return add(line(LineKind::Heading, 0, key)); }
    Lines& add(PrintLine l) {
        lines.push_back(std::move(l));
        return *this;
    }

    // Each key is a stem plus the relay number: relay 2 gives Mor2, Ctl2, 1im2, 2im2, Pdu2, Pde2,
    // then the cut Ovl2, then Exb2.
    void relay(int relay, int section) {
        const std::string r = std::to_string(relay);
        this->section(section);
        for (const char* k : {"Mor", "Ctl", "1im", "2im", "Pdu", "Pde"}) row(k + r);
        add(line(LineKind::Parameter, 0, "Ovl" + r, true));
        row("Exb" + r);
    }

    // Day and night, day, night: five one-impulse codes, then the two-impulse code.
    void externalCodes(int relay, int section) {
        const std::string r = std::to_string(relay);
        this->section(section);
        // Each mode letter adds a heading keyed on its first code, five rows, a heading keyed on
        // the sixth code, and that row. Relay 1 in day mode gives heading Kd11, rows Kd11 to Kd51,
        // heading Kd61, row Kd61. The three modes give 6 headings and 18 rows per relay.
        for (char mode : {'o', 'd', 'n'}) {
            const std::string k = std::string("K") + mode;
            add(line(LineKind::ImpulseHeading, 0, k + "1" + r));
            for (int i = 1; i <= 5; ++i) row(k + std::to_string(i) + r);
            add(line(LineKind::ImpulseHeading, 0, k + "6" + r));
            row(k + "6" + r);
        }
    }

    std::vector<PrintLine> lines;
};

std::vector<PrintLine> build() {
    Lines l;
    l.section(0).row("Modl").add(line(LineKind::Status));
    // The password row is cut and masked, so its value prints as one star per character.
    l.section(1).rows({"Dial", "Mode", "Prol", "Hang"}).add(line(LineKind::Parameter, 0, params::kPasswordKey, true, false, true));
    l.section(2).rows({"Khg1", "Khg2", "Days", "Nigs"});
    l.section(3).rows({"Cmod", "Kmod", "Ddac"});
    l.section(4).cutRows({"Dela"});
    l.relay(1, 5);
    l.externalCodes(1, 6);
    l.section(7).cutRows({"Kren"}).heading("Kr1t").cutRows({"Kr1t", "Kr1p"}).heading("Kr2t").cutRows({"Kr2t", "Kr2p"});
    // Krot is both cut and bold, which cutRows cannot express, so it is added directly.
    l.add(line(LineKind::Parameter, 0, "Krot", true, true));
    l.relay(2, 8);
    l.externalCodes(2, 9);
    l.section(10).heading("Mdho").cutRows({"Mdho", "Pznv", "Cmst", "Cpzv", "Czpo", "Pvno"});
    l.heading("Foft").rows({"Foft", "Nobt", "Dpto"});
    l.section(11).rows({"Dton", "Dmez", "Dfla", "Dpau", "Ldtt", "Pree", "Conf"});
    l.section(12).heading("Lmic").rows({"Lmic", "Ltra", "Lrec", "Lsig"});
    l.heading("Scli").cutRows({"Scli", "Bgrn"}).rows({"Blev", "Spee", "Dcma", "Loos"});
    l.section(13).cutRows({"Auto"}).heading("Ti01").add(line(LineKind::ScheduleHeads));
    // Days run 1 to 7, in the ScheduleDay convention where 1 is Sunday.
    for (int day = 1; day <= 7; ++day) l.add(line(LineKind::ScheduleDay, day));
    l.section(14).heading("Spih").row("Spih").cutRows({"Sclo", "Stic", "Soth"});
    l.heading("Expw").cutRows({"Expw", "Dtmi", "Baby", "Siem", "MutA"});
    l.section(15).rows({"Modl", "Ptla"});
    // One ButtonPage line per page, with indexes 0 to kButtonPageCount - 1.
    for (int page = 0; page < params::kButtonPageCount; ++page) l.add(line(LineKind::ButtonPage, page));
    return l.lines;
}

}  // namespace

const std::vector<PrintLine>& settingsPrintoutLines() {
    // The vector is built on the first call, and the returned reference stays valid for the rest
    // of the program.
    static const std::vector<PrintLine> lines = build();
    return lines;
}

}  // namespace ostil::print
