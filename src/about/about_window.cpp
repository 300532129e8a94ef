/*
 * Builds the About window's form from a fixed layout, styles its labels, and wires up the two
 * links and the credits. makeLayout runs once, through the static in layout(). The constructor
 * builds the form from that layout and then sets fonts, colours, hints, the logo and the hidden
 * credits panel. MouseUp sends a release either to the form's click rules, which reach the link
 * handlers, or to FormMouseUp. FormMouseUp shows the credits and starts Timer1, and Timer1Timer
 * hides them again. FormShow fills the two version labels.
 */
#include "about/about_window.h"

#include "about/link_address.h"
#include "lang/door_phone_texts.h"
#include "platform/program_file.h"
#include "platform/host.h"

#include <algorithm>
#include <array>

namespace ostil::about {
namespace {

using form::Kind;

constexpr int kBlue = 0x0000FF;
constexpr int kVersionBoxGreen = 0xC0DCC0;
// The classic light grey of an inactive title's text, behind the credits.
constexpr int kCreditsGrey = 0xD4D0C8;

// The caption of Label12 inside Panel2, set once in the constructor; the layout centres and
// word-wraps it.
const char* const kCredits =
    "This program is free of charge. It was designed for Linux desktops with Qt 6 "
    "and written by the OstilSet developers in Example City.";

// The controls (besides the window itself) whose mouse release can show the credits.
constexpr std::array<const char*, 9> kCreditsTriggers = {"Label1", "Label2", "Label3", "Label4", "Label5",
                                                         "Label6", "Label8", "Image1", "Panel1"};

// Rectangles are pixels relative to the parent, so Label10, Label11 and Label7 are placed from
// Panel1's corner and Label12 from Panel2's.
WindowLayout makeLayout() {
    WindowLayout l;
    l.formName = lang::doorphone::kAboutForm;
    l.caption = "O programu ...";
    l.clientWidth = 370;
    l.clientHeight = 183;
    l.minimiseBox = true;
    l.alwaysOnTop = true;
    // Every control starts as a label; the image and the two panels get their kind changed
    // afterwards.
    auto label = [](std::string name, int left, int top, int width, int height) {
        return placed(Kind::Label, std::move(name), left, top, width, height);
    };
    // wrap defaults to false, so only Label1 and Label12 wrap.
    auto centred = [](PlacedControl c, bool wrap = false) {
        c.centred = true;
        c.wordWrap = wrap;
        return c;
    };
    // Both links share one right-hand column (left 112, width 249), differ only in top and height,
    // and show the hand cursor.
    auto link = [&](std::string name, int top, int height) {
        PlacedControl c = centred(label(std::move(name), 112, top, 249, height));
        c.linkCursor = true;
        return c;
    };
    // Sets the container; buildForm creates controls in list order, so a child must come after its
    // parent.
    auto in = [](PlacedControl c, std::string parent) {
        c.parent = std::move(parent);
        return c;
    };
    PlacedControl image = label("Image1", 168, 40, 180, 80);
    image.kind = Kind::Image;
    PlacedControl versionBox = label("Panel1", 8, 128, 97, 41);
    versionBox.kind = Kind::Panel;
    versionBox.background = kVersionBoxGreen;
    versionBox.bevel = Bevel::Raised;
    // Its rectangle runs from 120 to 177 down, which spans both link rows (tops 126 and 156).
    PlacedControl credits = label("Panel2", 16, 120, 337, 57);
    credits.kind = Kind::Panel;
    credits.background = kCreditsGrey;
    credits.bevel = Bevel::Lowered;
    credits.bevelWidth = 2;

    l.controls = {
        centred(label("Label1", 8, 4, 337, 17), true),
        centred(label("Label2", 0, 20, 345, 21)),
        label("Label3", 12, 44, 165, 13),
        label("Label4", 12, 60, 165, 13),
        label("Label5", 12, 76, 165, 13),
        label("Label6", 12, 92, 165, 13),
        image,
        link("Label9", 126, 25),
        link("Label8", 156, 26),
        versionBox,
        in(label("Label10", 8, 6, 0, 0), "Panel1"),
        in(label("Label11", 56, 6, 33, 15), "Panel1"),
        in(centred(label("Label7", 6, 24, 87, 13)), "Panel1"),
        // Last, so that it lies over the links and the version box.
        credits,
        in(centred(label("Label12", 4, 4, 329, 49), true), "Panel2"),
    };
    return l;
}

}  // namespace

// Sets only the three given fields; the rest keep Font's defaults. Label11 passes
// layout().fontSize + 1, which is 9 with the default of 8.
form::Font boldFont(bool bold, bool underline, int size) {
    form::Font f;
    f.bold = bold;
    f.underline = underline;
    f.size = size;
    return f;
}

void styleAsLink(form::Label& label) {
    label.setFont(boldFont(true, true));
    label.setColor(kBlue);
}

// Any other button or modifier combination leaves the window unchanged in FormMouseUp.
bool isCreditsClick(MouseButton button, bool shift, bool ctrl) { return button == MouseButton::Left && shift && ctrl; }

// Shows Panel2 and hides both links. The started timer (kCreditsMs, 3000 ms) later calls
// Timer1Timer, which undoes this.
void showCredits(form::Form& f, form::TimerControl& timer) {
    f.get<form::Panel>("Panel2").setVisible(true);
    f.label("Label8").setVisible(false);
    f.label("Label9").setVisible(false);
    timer.start();
}

// Reverses showCredits; stopping the timer here keeps it from firing again once the panel is
// hidden.
void hideCredits(form::Form& f, form::TimerControl& timer) {
    f.get<form::Panel>("Panel2").setVisible(false);
    timer.stop();
    f.label("Label8").setVisible(true);
    f.label("Label9").setVisible(true);
}

// The panel's visibility is the only record of whether the credits are up.
bool creditsShownIn(const form::Form& f) { return f.get<form::Panel>("Panel2").visible(); }

const WindowLayout& AboutWindow::layout() {
    static const WindowLayout l = makeLayout();
    return l;
}

// texts_ is held by reference, so the language table must outlive the window. Panel2 is hidden
// here, so the credits start hidden.
AboutWindow::AboutWindow(const lang::TLanguageTable& texts, const std::string& programFolder)
    : texts_(texts), form_(layout().formName) {
    buildForm(form_, layout());
    form_.label("Label1").setFont(boldFont(false, true));
    form_.label("Label2").setFont(boldFont(true));
    for (const char* link : {"Label9", "Label8"}) styleAsLink(form_.label(link));
    form_.label("Label10").setColor(kVersionMaroon);
    form_.label("Label11").setFont(boldFont(true, false, layout().fontSize + 1));
    form_.label("Label11").setColor(kVersionMaroon);
    form_.label("Label11").setHint("Version of software");
    form_.label("Label7").setHint("Full version");
    form_.image("Image1").setHint("Logo of program");
    form_.image("Image1").setPicture(programFilePath(programFolder, kBuiltInLogo));
    form_.get<form::Panel>("Panel2").setVisible(false);
    form_.label("Label12").setCaption(kCredits);
    form_.label("Label12").setFont(boldFont(true));
    form_.label("Label12").setColor(kCreditsNavy);

    // The lambdas capture this; that pointer stays valid because copying the window is deleted.
    form_.setClickRule("Label9", [this](form::Control&) { Label9Click(); });
    form_.setClickRule("Label8", [this](form::Control&) { Label8Click(); });
}

void AboutWindow::FormShow() {
    const std::string v = version ? version() : versionText();
    form_.label("Label7").setCaption("(V  " + v + ")");
    form_.label("Label11").setCaption(v.substr(0, 4));
}

// The texts are read at every click, so a changed language table takes effect without rebuilding
// the window. An address that is not a plain e-mail address yields no link, and nothing opens.
void AboutWindow::Label9Click() {
    open(mailLinkAddress(texts_.stored(lang::doorphone::kMailAddress), texts_.stored(lang::doorphone::kMailSubject)));
}

void AboutWindow::Label8Click() { open(webLinkAddress(texts_.stored(lang::doorphone::kWebAddress))); }

// Opens only when the address passed its check and openAddress is set.
void AboutWindow::open(const std::optional<std::string>& address) {
    // A refused address opens nothing, as a missing mail program or browser does.
    if (address && openAddress) openAddress(*address);
}

// Label8 is also a credits trigger, so a Shift+Ctrl+left release on it both opens the web link and
// shows the credits. Label9 is not a trigger and only opens the mail link.
void AboutWindow::MouseUp(const std::string& control, MouseButton button, bool shift, bool ctrl) {
    if (button == MouseButton::Left && (control == "Label9" || control == "Label8")) form_.userClick(control);
    // An empty name and the form's own name both mean the window itself.
    const bool onWindow = control.empty() || control == form_.name();
    if (onWindow || std::find(kCreditsTriggers.begin(), kCreditsTriggers.end(), control) != kCreditsTriggers.end())
        FormMouseUp(button, shift, ctrl);
}

void AboutWindow::FormMouseUp(MouseButton button, bool shift, bool ctrl) {
    if (isCreditsClick(button, shift, ctrl)) showCredits(form_, Timer1);
}

void AboutWindow::Timer1Timer() { hideCredits(form_, Timer1); }

bool AboutWindow::creditsShown() const { return creditsShownIn(form_); }

}  // namespace ostil::about
