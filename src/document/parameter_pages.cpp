#include "document/parameter_pages.h"

#include "params/door_phone_controls.h"

#include "params/button_fields.h"
#include "params/parameter_catalogue.h"

#include <stdexcept>
#include <string>

namespace ostil::document {

using form::ComboBox;
using form::Edit;
using form::Form;
using form::GroupBox;
using form::Label;
using form::Panel;
using params::Parameter;
using params::ValueKind;

namespace {

const Parameter& row(const std::string& key) {
    const Parameter* p = params::findParameter(key);
    if (!p) throw std::logic_error("no parameter " + key);
    return *p;
}

GroupBox& group(Form& f, const std::string& name, const std::string& parent, const std::string& caption) {
    GroupBox& g = f.add<GroupBox>(name, parent);
    g.setCaption(caption);
    return g;
}

Label& label(Form& f, const std::string& name, const std::string& parent, const std::string& caption,
             const std::string& buddy = {}) {
    Label& l = f.add<Label>(name, parent);
    l.setCaption(caption);
    if (!buddy.empty()) l.setBuddy(buddy);
    return l;
}

Panel& columns(Form& f, const std::string& name, const std::string& parent) { return f.add<Panel>(name, parent); }

// Groups side by side while the page is wide enough, else on the next line.
Panel& flowingGroups(Form& f, const std::string& name, const std::string& parent) {
    Panel& p = columns(f, name, parent);
    p.setFlows(true);
    return p;
}

// One row of a table whose columns line up from row to row.
Panel& tableRow(Form& f, const std::string& name, const std::string& parent) {
    Panel& p = columns(f, name, parent);
    p.setTableRow(true);
    return p;
}

// The edit or combo box of a parameter, with its items and length limit.
void field(Form& f, const Parameter& p, const std::string& parent) {
    if (p.kind == ValueKind::List) {
        ComboBox& c = f.add<ComboBox>(p.control(), parent);
        c.setItems(p.items);
        c.setMaxLength(p.maxLength);
        // Only the permanent-tone duration accepts typed digits; the other lists offer their items only.
        c.setEditable(p.key == "Dpto");
    } else {
        Edit& e = f.add<Edit>(p.control(), parent);
        e.setMaxLength(p.maxLength);
    }
}

// Label and field on one row; a unit goes right of the field, in a panel with it.
void fieldRow(Form& f, const std::string& key, const std::string& parent) {
    const Parameter& p = row(key);
    if (p.unitLabel.empty()) {
        label(f, p.captionControl, parent, p.caption, p.control());
        field(f, p, parent);
        return;
    }
    const std::string panel = "Pnl" + p.key;
    label(f, p.captionControl, parent, p.caption, panel);
    columns(f, panel, parent);
    field(f, p, panel);
    label(f, p.unitLabel, panel, p.unit);
}

void checkRow(Form& f, const std::string& key, const std::string& parent) {
    const Parameter& p = row(key);
    f.add<form::CheckBox>(p.control(), parent).setCaption(p.caption);
}

void radioButtons(Form& f, const Parameter& p, const std::string& parent) {
    for (size_t i = 0; i < p.controls.size(); ++i)
        f.add<form::RadioButton>(p.controls[i], parent, p.radioGroup()).setCaption(p.items[i]);
}

// A choice framed by its own group box.
void choiceGroup(Form& f, const std::string& key, const std::string& parent) {
    const Parameter& p = row(key);
    group(f, p.captionControl, parent, p.caption);
    radioButtons(f, p, p.captionControl);
}

// ---- Pages ----------------------------------------------------------------------

void basicPage(Form& f) {
    const std::string page = "TabSheet1";
    flowingGroups(f, "PnlBasic", page);
    choiceGroup(f, "Dial", "PnlBasic");
    choiceGroup(f, "Prol", "PnlBasic");
    choiceGroup(f, "Mode", page);
    choiceGroup(f, "Hang", page);
    group(f, "GroupBox5", page, row("Pass").code + " Password");
    fieldRow(f, "Pass", "GroupBox5");
}

void codesPage(Form& f) {
    const std::string page = "TabSheet2";
    group(f, "GroupBox6", page, "Hang up from phone");
    fieldRow(f, "Khg1", "GroupBox6");
    fieldRow(f, "Khg2", "GroupBox6");
    group(f, "GroupBox7", page, "Switch Day - Night");
    fieldRow(f, "Days", "GroupBox7");
    fieldRow(f, "Nigs", "GroupBox7");
}

void keyboardPage(Form& f) {
    const std::string page = "TabSheet3";
    flowingGroups(f, "PnlKeyboard", page);
    choiceGroup(f, "Cmod", "PnlKeyboard");
    choiceGroup(f, "Ddac", "PnlKeyboard");
    choiceGroup(f, "Kmod", page);
    // Keypad places beyond the second need newer firmware.
    for (const char* name : {"RadioButton16", "RadioButton12", "RadioButton13", "RadioButton14", "RadioButton15", "RadioButton17"})
        f.radio(name).setHint("Only for version firmware > V1.6");
}

void relaysPage(Form& f) {
    const std::string page = "TabSheet4";
    // The explanation; the language tables fill it.
    f.add<form::Memo>("Memo1", page).setReadOnly(true);
    fieldRow(f, "Dela", page);
}

void relayPage(Form& f, int relay) {
    const std::string r = std::to_string(relay);
    const Parameter& mode = row("Mor" + r);
    const Parameter& settings = row("Ctl" + r);
    const Parameter& exit = row("Exb" + r);
    choiceGroup(f, mode.key, mode.page);
    // The mode captions are long: the settings and the exit button go below them, not beside.
    const std::string panel = "PnlRelay" + r;
    f.add<Panel>(panel, mode.page, true);
    group(f, settings.groupBox, panel, "");
    for (const char* k : {"Ctl", "1im", "2im", "Pdu", "Pde"}) fieldRow(f, k + r, settings.groupBox);
    checkRow(f, "Ovl" + r, settings.groupBox);
    choiceGroup(f, exit.key, panel);
    // Relay 1 cannot take the sequential mode, which belongs to relay 2.
    if (relay == 1) f.radio(mode.controls[4]).setEnabled(false);
}

}  // namespace

const std::array<std::string, 3>& externalCodeGroups(int relay) {
    static const std::array<std::string, 3> groups[2] = {{"GroupBox18", "GroupBox19", "GroupBox17"},
                                                         {"GroupBox20", "GroupBox21", "GroupBox22"}};
    return groups[relay == 1 ? 0 : 1];
}

namespace {

void externalCodesPage(Form& f, int relay) {
    const std::string r = std::to_string(relay);
    const std::string page = relay == 1 ? "TabSheet6" : "TabSheet8";
    const std::string panel = "PnlExternalCodes" + r;
    flowingGroups(f, panel, page);
    // Day and night, day, night: outer box with the code, inner boxes per impulse count.
    static const char* const captions[3] = {"Day + Night mode", "Day mode", "Night mode"};
    static const char letters[3] = {'o', 'd', 'n'};
    for (int m = 0; m < 3; ++m) {
        const std::string prefix = std::string("K") + letters[m];
        const Parameter& first = row(prefix + "1" + r);
        const Parameter& twoPulses = row(prefix + "6" + r);
        const std::string box = externalCodeGroups(relay)[static_cast<size_t>(m)];
        group(f, box, panel, first.code + " " + captions[m]);
        group(f, first.groupBox, box, "1 impuls");
        for (int i = 1; i <= 5; ++i) fieldRow(f, prefix + std::to_string(i) + r, first.groupBox);
        group(f, twoPulses.groupBox, box, "2 impulses");
        fieldRow(f, twoPulses.key, twoPulses.groupBox);
    }
}

void codeRelayPage(Form& f) {
    const std::string page = "TabSheet26";
    checkRow(f, "Kren", page);
    group(f, "GroupBox31", page, " Commands for 1 impulse ");
    fieldRow(f, "Kr1t", "GroupBox31");
    fieldRow(f, "Kr1p", "GroupBox31");
    group(f, "GroupBox32", page, " Commands for 2 impulses ");
    fieldRow(f, "Kr2t", "GroupBox32");
    fieldRow(f, "Kr2p", "GroupBox32");
    fieldRow(f, "Krot", page);
}

void timePage(Form& f) {
    const std::string page = "TabSheet9";
    group(f, "GroupBox23", page, "Operation time");
    for (const char* k : {"Mdho", "Pznv", "Cmst", "Cpzv", "Czpo", "Pvno"}) fieldRow(f, k, "GroupBox23");
    group(f, "GroupBox24", page, "Tone detector");
    for (const char* k : {"Foft", "Nobt", "Dpto"}) fieldRow(f, k, "GroupBox24");
}

void dialPage(Form& f) {
    group(f, "GroupBox25", "TabSheet10", "Dial parameters");
    for (const char* k : {"Dton", "Dmez", "Dfla", "Dpau", "Ldtt", "Pree", "Conf"}) fieldRow(f, k, "GroupBox25");
}

void handsFreePage(Form& f) {
    const std::string page = "TabSheet11";
    group(f, "GroupBox26", page, "Audio level settings");
    for (const char* k : {"Lmic", "Ltra", "Lrec", "Lsig"}) fieldRow(f, k, "GroupBox26");
    group(f, "GroupBox27", page, "Audio handsfree circuit settings");
    checkRow(f, "Scli", "GroupBox27");
    checkRow(f, "Bgrn", "GroupBox27");
    for (const char* k : {"Blev", "Spee", "Dcma", "Loos"}) fieldRow(f, k, "GroupBox27");
}

void dayNightPage(Form& f) {
    const std::string page = "TabSheet12";
    flowingGroups(f, "PnlScheduleTop", page);
    checkRow(f, "Auto", "PnlScheduleTop");
    f.add<form::Button>(params::controls::kSetClockButton, "PnlScheduleTop").setCaption("Set time from PC");

    group(f, params::controls::kScheduleGroup, page, "Automatic switch Day - Night");
    label(f, "LblScheduleHeads", params::controls::kScheduleGroup, "", "PnlScheduleHeads");
    tableRow(f, "PnlScheduleHeads", params::controls::kScheduleGroup);
    label(f, params::controls::kScheduleDayHeading, "PnlScheduleHeads", "Starting day");
    label(f, params::controls::kScheduleNightHeading, "PnlScheduleHeads", "Starting night");
    // One row per weekday: day start hour ":" minute, night start hour ":" minute.
    for (int day = 0; day < 7; ++day) {
        const std::string panel = "PnlScheduleDay" + std::to_string(day + 1);
        for (int k = 0; k < 4; ++k) {
            const Parameter& p = *params::findParameterByControl("Edit" + std::to_string(63 + day * 4 + k));
            if (k == 0) {
                label(f, p.captionControl, params::controls::kScheduleGroup, p.caption, panel);
                tableRow(f, panel, params::controls::kScheduleGroup);
            }
            f.add<Edit>(p.control(), panel).setMaxLength(p.maxLength);
            if (k % 2 == 0) label(f, "LblColon" + p.key, panel, ":");
        }
    }
}

void systemPage(Form& f) {
    const std::string page = "TabSheet13";
    group(f, "GroupBox29", page, "Accoustic signalization");
    fieldRow(f, "Spih", "GroupBox29");
    for (const char* k : {"Sclo", "Stic", "Soth"}) checkRow(f, k, "GroupBox29");
    group(f, "GroupBox30", page, "System settins");
    for (const char* k : {"Expw", "Dtmi", "Baby", "Siem", "MutA"}) checkRow(f, k, "GroupBox30");
}

void telephoneNumbersPage(Form& f) {
    // The explanation of the two numbers per button; the language tables fill it.
    f.add<form::Memo>(params::controls::kHelpText, "TabSheet14").setReadOnly(true);
}

void buttonPages(Form& f) {
    using namespace params;
    for (int g = 0; g < kButtonPageCount; ++g) {
        const std::string page = buttonPageName(g);
        const std::string n = std::to_string(g + 1);
        label(f, "LblButtonHeads" + n, page, "", "PnlButtonHeads" + n);
        tableRow(f, "PnlButtonHeads" + n, page);
        label(f, firstHeadingLabel(g), "PnlButtonHeads" + n, "Day / Group1");
        label(f, secondHeadingLabel(g), "PnlButtonHeads" + n, "Night / Group2");
        for (int b = g * 10 + 1; b <= g * 10 + 10 && b <= kButtonCount; ++b) {
            const Parameter& first = *findParameterByControl(firstNumberField(b));
            const std::string panel = "PnlButton" + std::to_string(b);
            label(f, first.captionControl, page, first.caption, panel);
            tableRow(f, panel, page);
            for (const std::string& name : {firstNumberField(b), secondNumberField(b)})
                f.add<Edit>(name, panel).setMaxLength(kNumberRecordLength);
        }
    }
}

void modelPage(Form& f) {
    const std::string page = "TabSheet25";
    fieldRow(f, "Modl", page);
    // A row of its own, so that the model list keeps its place when a model hides it.
    columns(f, "PnlBasicModule", page);
    fieldRow(f, "Ptla", "PnlBasicModule");
    f.add<form::Image>(params::controls::kModelPicture, page);
    // Holds the cable detection's device list for diagnostics; never shown.
    f.add<Label>(params::controls::kFirmwareListLabel, page).setVisible(false);
}

}  // namespace

void addParameterPages(Form& form) {
    for (int i = 1; i <= 26; ++i) {
        const std::string page = "TabSheet" + std::to_string(i);
        if (!form.has(page)) throw std::out_of_range("no page " + page + " in " + form.name());
    }
    Form::Batch batch(form);
    modelPage(form);
    basicPage(form);
    codesPage(form);
    keyboardPage(form);
    relaysPage(form);
    relayPage(form, 1);
    externalCodesPage(form, 1);
    codeRelayPage(form);
    relayPage(form, 2);
    externalCodesPage(form, 2);
    timePage(form);
    dialPage(form);
    handsFreePage(form);
    dayNightPage(form);
    systemPage(form);
    telephoneNumbersPage(form);
    buttonPages(form);
}

}  // namespace ostil::document
