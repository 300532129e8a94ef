/*
 * Builds the keypad program's about window: title labels, address lines, a clickable logo, a
 * version panel and a hidden credits panel. The language texts in force are applied over them.
 * Left clicks on the two mail labels open mail addresses, and a click on the logo opens the web
 * address. A left click with Shift or Ctrl on the logo lets the user pick a new logo, which is
 * checked for size and remembered in the language file. MouseUp routes clicks by control name. The
 * optional hooks version, openAddress and pictureSize are each checked before use.
 */
#include "keypad/keypad_about_window.h"

#include "about/link_address.h"
#include "keypad/keypad_texts.h"
#include "lang/language_applier.h"
#include "platform/host.h"
#include "platform/ini_file.h"
#include "platform/program_file.h"

#include <algorithm>

namespace ostil::keypad {

namespace {

using about::MouseButton;
using about::PlacedControl;
using form::Kind;

constexpr const char* kTitle = "Zemi keyboard";
constexpr const char* kInternetHint = "Pripojení na internet";
constexpr const char* kMailHint = "Napsat Email";
constexpr int kCreditsGreen = 0xC0DCC0;

// Where the language file remembers the chosen logo.
constexpr const char* kLogoSection = "Name";
// The logo's file name is kept under this section and key of the language file.
constexpr const char* kLogoKey = "8";

const char* const kCredits =
    "Program je zdarma. Byl navržen pro linuxová prostředí s Qt 6 a napsali jej vývojáři programů OstilSet a "
    "Klavin v Ukázkovém Městě.";
const char* const kPictureTitle = "Logo";
// Both cases: names on this system are case-sensitive, and the shipped name is "Vantrel.BMP".
const char* const kPictureFilter = "Pictures|*.bmp;*.BMP;*.png;*.PNG;*.jpg;*.JPG;*.jpeg;*.JPEG|All files|*";

// Our own messages, in English here; the program's user interface gives them in the
// language in use (lang/own_notices.cpp).
std::string tooLargeMessage(const PictureSize& size) {
    // A picture 200 wide and 100 high reads "200 × 100".
    const std::string shown = std::to_string(size.width) + " × " + std::to_string(size.height);
    const std::string limit = std::to_string(KeypadAboutWindow::kLogoMaxWidth) + " × " +
                              std::to_string(KeypadAboutWindow::kLogoMaxHeight);
    return "The picture is too large (" + shown + " pixels); the logo may be at most " + limit + " pixels.";
}

std::string notAPictureMessage(const std::string& path) { return "The file is not a readable picture:\n" + path; }

std::string notWrittenMessage(const std::string& languageFile) {
    return "The logo choice could not be saved to the language file:\n" + languageFile;
}

bool hasControlCharacter(const std::string& s) {
    // Only bytes below 0x20 and 0x7f count, so UTF-8 letters above 0x7f, such as accented names,
    // pass.
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

about::WindowLayout makeLayout() {
    about::WindowLayout l;
    l.formName = kKeypadAboutForm;
    l.caption = "O programu ...";
    l.clientWidth = 352;
    l.clientHeight = 176;
    l.minimiseBox = true;
    l.alwaysOnTop = true;
    // These helpers return changed copies, so each control can be described in one expression.
    auto label = [](std::string name, int left, int top, int width, int height) {
        return about::placed(Kind::Label, std::move(name), left, top, width, height);
    };
    auto centred = [](PlacedControl c) {
        c.centred = true;
        return c;
    };
    auto link = [](PlacedControl c) {
        c.linkCursor = true;
        return c;
    };
    auto in = [](PlacedControl c, std::string parent) {
        c.parent = std::move(parent);
        return c;
    };
    PlacedControl street = label("Label4", 12, 60, 165, 29);
    // The street label is 29 pixels high and wraps onto a second line.
    street.wordWrap = true;
    // The logo is built through the label helper and then made an image, keeping the link cursor.
    PlacedControl logo = link(label("Image1", 184, 40, 151, 71));
    logo.kind = Kind::Image;
    PlacedControl versionBox = label("Panel1", 12, 128, 93, 41);
    versionBox.kind = Kind::Panel;
    versionBox.bevel = about::Bevel::Raised;
    // The credits panel spans 8 to 345 across and 112 to 169 down, covering both links and the
    // version box when shown.
    PlacedControl credits = label("Panel2", 8, 112, 337, 57);
    credits.kind = Kind::Panel;
    credits.background = kCreditsGreen;
    credits.bevel = about::Bevel::Lowered;
    credits.bevelWidth = 2;
    PlacedControl creditText = centred(label("Label12", 4, 4, 329, 49));
    creditText.wordWrap = true;

    l.controls = {
        centred(label("Label1", 8, 4, 337, 17)),
        centred(label("Label2", 0, 20, 345, 21)),
        label("Label3", 12, 44, 165, 13),
        street,
        label("Label5", 12, 76, 165, 13),
        label("Label6", 12, 92, 165, 13),
        logo,
        link(label("Label9", 120, 118, 217, 25)),
        link(label("Label8", 120, 140, 217, 26)),
        versionBox,
        in(label("Label10", 8, 6, 0, 0), "Panel1"),
        in(label("Label11", 48, 6, 33, 15), "Panel1"),
        link(in(label("Label7", 8, 24, 73, 13), "Panel1")),
        // Last, so that it lies over the links.
        credits,
        in(creditText, "Panel2"),
    };
    return l;
}

}  // namespace

const about::WindowLayout& KeypadAboutWindow::layout() {
    static const about::WindowLayout l = makeLayout();
    return l;
}

KeypadAboutWindow::KeypadAboutWindow(Services services) : services_(std::move(services)), form_(layout().formName) {
    about::buildForm(form_, layout());
    // Both title labels carry the same text and differ only in font.
    for (const char* title : {"Label1", "Label2"}) form_.label(title).setCaption(kTitle);
    form_.label("Label1").setFont(about::boldFont(false, true));
    form_.label("Label2").setFont(about::boldFont(true));
    for (const char* link : {"Label9", "Label8"}) about::styleAsLink(form_.label(link));
    form_.label("Label9").setHint(kMailHint);
    form_.label("Label8").setHint(kInternetHint);
    form_.image("Image1").setHint(kInternetHint);
    // The built-in logo from the working folder shows until a logo is chosen.
    form_.image("Image1").setPicture(programFilePath(services_.workingFolder(), kBuiltInLogo));
    form_.label("Label10").setColor(about::kVersionMaroon);
    // The short version is one point larger than the layout's font, in bold.
    form_.label("Label11").setFont(about::boldFont(true, false, layout().fontSize + 1));
    form_.label("Label11").setColor(about::kVersionMaroon);
    // The credits stay hidden until a credits click on the form.
    form_.get<form::Panel>("Panel2").setVisible(false);
    form_.label("Label12").setCaption(kCredits);
    form_.label("Label12").setFont(about::boldFont(true));
    form_.label("Label12").setColor(about::kCreditsNavy);

    // The texts in force now (built in until a language file is applied).
    lang::LanguageApplier current({&form_});
    current.programFolder = services_.workingFolder();
    // Applied after the built-in captions and styles, so the language's texts replace them.
    current.apply(services_.texts);

    form_.setClickRule("Label9", [this](form::Control&) { Label9Click(); });
    form_.setClickRule("Label7", [this](form::Control&) { Label7Click(); });
}

void KeypadAboutWindow::FormShow() {
    // The version hook, when set, takes the place of versionText.
    const std::string v = version ? version() : versionText();
    form_.label("Label7").setCaption("(V  " + v + ")");
    // The first four characters only: "2.15.3" gives "2.15", and a shorter version shows whole.
    form_.label("Label11").setCaption(v.substr(0, 4));
}

void KeypadAboutWindow::Label9Click() {
    // mailLinkAddress may refuse the stored texts, and then open does nothing.
    open(about::mailLinkAddress(services_.texts.stored(kMailAddress), services_.texts.stored(kMailSubject)));
}

void KeypadAboutWindow::Label7Click() {
    open(about::mailLinkAddress(kAuthorMail, services_.texts.stored(kMailSubject)));
}

void KeypadAboutWindow::open(const std::optional<std::string>& address) {
    // A refused address opens nothing, as a missing mail program or browser does.
    if (address && openAddress) openAddress(*address);
}

void KeypadAboutWindow::Image1MouseUp(MouseButton button, bool shift, bool ctrl) {
    // Any other click, including a right click, opens the web address.
    if (button == MouseButton::Left && (shift || ctrl)) chooseLogo();
    else open(about::webLinkAddress(services_.texts.stored(kWebAddress)));
}

bool KeypadAboutWindow::isPicture(const std::string& path) const {
    // Without a pictureSize hook, no path counts as a picture.
    return !path.empty() && pictureSize && pictureSize(path).has_value();
}

void KeypadAboutWindow::chooseLogo() {
    const std::string folder = services_.workingFolder();
    const std::string languageFile = services_.languageFile();
    // Without a language file there is nowhere to remember the choice, so no dialog opens.
    if (!isRegularFile(languageFile)) return;
    const std::string current =
        programFilePath(folder, IniFile(languageFile).readString(kLogoSection, kLogoKey, "Vantrel.BMP"));
    form::Image& logo = form_.image("Image1");
    const std::optional<std::string> chosen =
        services_.ui.chooseFileToOpen(kPictureTitle, kPictureFilter, current.empty() ? folder : current);
    if (!chosen) {
        // The remembered logo comes back; a remembered file that has gone leaves the logo shown.
        if (isPicture(current)) logo.setPicture(current);
        return;
    }
    // A missing pictureSize hook makes every file count as not a picture.
    const std::optional<PictureSize> size = pictureSize ? pictureSize(*chosen) : std::nullopt;
    if (!size) {
        services_.showMessage(notAPictureMessage(*chosen));
        return;
    }
    // The limits are inclusive: a picture exactly kLogoMaxWidth × kLogoMaxHeight is accepted.
    if (size->height > kLogoMaxHeight || size->width > kLogoMaxWidth) {
        // The logo shown before stays; nothing is remembered.
        services_.showMessage(tooLargeMessage(*size));
        return;
    }
    // Only the file name is stored; on the next choice it is resolved against the working folder
    // again.
    const std::string name = fileNamePart(*chosen);
    // A name that would break the language file's lines is shown but not remembered.
    if (hasControlCharacter(name) || !IniFile(languageFile).writeString(kLogoSection, kLogoKey, name))
        services_.showMessage(notWrittenMessage(languageFile));
    // The chosen picture shows even when it could not be remembered.
    logo.setPicture(*chosen);
}

void KeypadAboutWindow::MouseUp(const std::string& control, MouseButton button, bool shift, bool ctrl) {
    // An empty name or the form's own name means the click fell on the form itself.
    if (control.empty() || control == form_.name()) FormMouseUp(button, shift, ctrl);
    else if (control == "Image1") Image1MouseUp(button, shift, ctrl);
    else if (button == MouseButton::Left && (control == "Label9" || control == "Label7")) form_.userClick(control);
}

void KeypadAboutWindow::FormMouseUp(MouseButton button, bool shift, bool ctrl) {
    // isCreditsClick decides which button and keys count; showCredits is given Timer1 along with
    // the form.
    if (about::isCreditsClick(button, shift, ctrl)) about::showCredits(form_, Timer1);
}

// Timer1's tick hides the credits again.
void KeypadAboutWindow::Timer1Timer() { about::hideCredits(form_, Timer1); }

bool KeypadAboutWindow::creditsShown() const { return about::creditsShownIn(form_); }

}  // namespace ostil::keypad
