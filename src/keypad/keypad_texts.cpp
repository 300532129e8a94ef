/*
 * Builds, once, the built-in Czech texts of the keypad program's language step. Each entry pairs a
 * language-file section and key with a built-in text and the targets it goes to: a caption on the
 * main, About, intro or exchange window, a stored text with or without a name, or a picture. The
 * list's order is the order of application, so where several keys reach one control, the later
 * entry is applied last. For example, Label21 is reached by TAB2 17 and then by TAB2 201. The
 * safeguard texts come from the door-phone table and the notice texts from appendNoticeTexts.
 * keypadBuiltIn looks up a built-in text by section and key.
 */
#include "keypad/keypad_texts.h"

#include "keypad/keypad_window_form.h"
#include "lang/door_phone_texts.h"
#include "lang/maker_details.h"
#include "lang/own_notices.h"

namespace ostil::keypad {

namespace {

using namespace lang;

// A target on a main-window caption; prefix and suffix wrap the text, so CheckBox3 with " " and "
// " gets a space on each side.
TextTarget cap(const std::string& control, const std::string& prefix = {}, const std::string& suffix = {}) {
    return captionOf(kKeypadMainForm, control, prefix, suffix);
}
// A target on an About-window caption, such as Label9 with the "Email: " prefix.
TextTarget about(const std::string& control, const std::string& prefix = {}) {
    return captionOf(kKeypadAboutForm, control, prefix);
}
// A stored target with no name, which the message texts use.
TextTarget stored() { return storedAs(); }

LanguageList build() {
    LanguageList l;
    // Appends one entry; the built-in text and the targets are moved into it.
    auto add = [&l](const char* section, int key, std::string builtIn, std::vector<TextTarget> targets) {
        l.push_back(LanguageText{section, key, std::move(builtIn), std::move(targets)});
    };

    // The program title goes to a named stored text rather than to a control.
    add("Info", 17, "Klavin", {storedAs(kProgramTitle)});
    add("Menu", 1, "Soubor", {cap("Soubor1")});
    add("Menu", 3, "Otevřít", {cap("Otevrit1")});
    add("Menu", 4, "Uložit", {cap("Ulozit1")});
    add("Menu", 5, "Uložit jako", {cap("Ulozitjako1")});
    add("Menu", 6, "Tisk nastavení", {cap("isk1")});
    add("Menu", 7, "Konec", {cap("Konec1")});
    add("Menu", 22, "Pomoc", {cap("Pomoc1")});
    add("Menu", 23, "O programu", {cap("Oprogramu2")});
    add("Menu", 20, "Jazyk", {cap("Jazyk1")});
    // Stored with an empty prefix and the ": " suffix, for the status bar's file label.
    add("Menu", 28, "Soubor", {storedAs(kStatusFilePrefix, "", ": ")});
    add("Menu", 2, "Nový", {cap("Novy1")});
    add("Menu", 48, "OstilSet.exe", {storedAs(kDoorPhoneProgram)});
    add("Info", 1, "OstilSet", {cap("Zemi1")});
    add("Menu", 9, "Načíst", {cap("Read1")});
    add("Menu", 12, "Zapsat", {cap("Zapsat1")});
    add("Menu", 49, "Barvy", {cap("Barvy1")});
    add("Menu", 50, "WEB stránky", {cap("Oprogramu1")});
    // One key sets two captions: the first page and the option menu.
    add("Menu", 15, "Nastavení", {cap("TabSheet1"), cap(kOptionMenu)});
    add("Menu", 51, "Hesla spínač", {cap("TabSheet2")});
    add("TAB2", 121, "Mód spínače", {cap("Label24")});
    // One text goes to three labels; keys 201, 205 and 208 later give Label21, Label22 and Label23
    // their own texts.
    add("TAB2", 17, "Doba sepnutí spínače [sec] :", {cap("Label21"), cap("Label22"), cap("Label23")});
    add("TAB2", 23, "Doba mezi impulsy [sec] :", {cap("Label25")});
    add("TAB2", 200, "Spínač v klávesnici", {cap("LMDGroupBox2")});
    add("TAB2", 201, "Doba sepnutí:", {cap("Label21")});
    add("TAB2", 202, "Režim spínace:", {cap("Label24")});
    add("TAB2", 203, "Doba mezi impulsy:", {cap("Label25")});
    add("TAB2", 204, "Ovládání ze ZemiDP", {cap("LMDGroupBox5")});
    add("TAB2", 205, "Doba sepnutí:", {cap("Label22")});
    add("TAB2", 206, "Doba pred sepnutím:", {cap("Label26")});
    add("TAB2", 207, "Odchozí tlacítko", {cap("LMDGroupBox6")});
    add("TAB2", 208, "Doba sepnutí:", {cap("Label23")});
    add("TAB2", 209, "ZemiDoorPhone", {cap("LMDGroupBox3")});
    add("TAB2", 210, "Připojení ZemiDoorPhone", {cap("CheckBox2")});
    add("TAB2", 211, "Odchozí tlačítko", {cap("LMDGroupBox7")});
    add("TAB2", 212, "Ovládá spínač v ZemiDoorPhone", {cap("CheckBox5")});
    add("TAB2", 213, "Nastavení klávesnice", {cap("LMDGroupBox4")});
    add("TAB2", 214, "Čas mezi stisky tlačítka:", {cap("Label28")});
    add("TAB2", 215, "Akustická signalizace", {cap("CheckBox3")});
    add("TAB2", 216, "Optická signalizace LED", {cap("CheckBox4")});
    add("TAB2", 217, "Odchozí tlačítko", {cap("LMDGroupBox8")});
    add("TAB2", 218, "Doba držení tlacítka:", {cap("Label27")});
    add("TAB2", 219, "Reaguje na rozpojení", {cap("CheckBox1")});
    // Keys 1 and 2 come after 214 and 215, so they are applied last to Label28 and CheckBox3.
    add("TAB2", 1, "Čas mezi stisky tlačítek [sec] :", {cap("Label28")});
    add("TAB2", 2, "Zvuková signalizace", {cap("CheckBox3", " ", " ")});
    add("TAB2", 3, "Hesla spinac v klávesnici", {cap("Hesla1")});
    add("TAB2", 4, "Hesla spinac v ZemiDoorPhone", {cap("LMDGroupBox1")});
    add("Message", msg::kUsbNotRecognised, "USB nelse rozpoznat", {stored()});
    add("Message", msg::kCommunicationError, "Chyba komunikace", {stored()});
    add("Message", msg::kNoFileChosen, "Nebyl vybrán žádný soubor", {stored()});
    add("Message", msg::kNotKeypadFile, "Vybraný soubor není soubor pro nastavení ZemiDoorPhone", {stored()});
    add("Message", 119, "Dotaz z programu Klavin", {storedAs(kMailSubject)});
    add("Message", msg::kFileFilter, "Soubory s nastavením", {stored()});
    add("Message", msg::kSaveTitle, "Uložit nastavení vrátného ZemiDoorPhone do souboru", {stored()});
    add("Message", msg::kOverwriteQuestion, "Soubor již existuje, chcete ho přepsat?", {stored()});
    add("Message", msg::kOverwriteCaption, "Dotaz systému", {stored()});
    add("Message", msg::kOpenTitle, "Otevřít - soubory s nastavením ZemiDoorPhone", {stored()});
    add("Message", msg::kAllFilesFilter, "Všechny soubory", {stored()});
    add("Message", msg::kSaveQuestion, "Chcete uložit data s nastavením?", {stored()});
    add("Message", msg::kSaveCaption, "Uložit soubor", {stored()});
    add("Message", msg::kOpenQuestion, "Chcete načíst soubor s nastavením?", {stored()});
    add("Message", msg::kOpenCaption, "Otevřít soubor", {stored()});
    add("Message", msg::kYes, "Ano", {stored()});
    add("Message", msg::kNo, "Ne", {stored()});
    // The reminder goes to the intro window's Label1.
    add("Message", 202, "Před zápisem dat do Klávesnice nezapomeňte nejprve data načíst !",
        {captionOf(kIntroForm, "Label1")});
    add("Info", 13, "Verze:", {about("Label10")});
    // The exchange window's label takes this text.
    add("Message", msg::kExchangeText, "Probíhá komunikace", {captionOf(kExchangeForm, "Label1")});
    add("Message", msg::kNoKeypad, "Není připojen ZemiKeyBoard", {stored()});
    add("Info", 8, "Email", {about("Label9", "Email: ")});
    // The maker's address is stored by name, with kMakerMail as its built-in value.
    add("Info", 10, kMakerMail, {storedAs(kMailAddress)});
    add("Info", 12, "Internet adress", {about("Label8", "Web:  ")});
    add("Info", 14, kMakerWebAddress, {storedAs(kWebAddress)});
    add("Info", 4, "Name", {about("Label3")});
    add("Info", 5, "Street", {about("Label4")});
    add("Info", 6, "City", {about("Label5")});
    add("Info", 7, "Code", {about("Label6")});
    // The text names a picture file, which goes to the About window's Image1.
    add("Info", 16, "Vantrel.BMP", {pictureIfExists(kKeypadAboutForm, "Image1")});
    // The same file name is also stored under Name 8 as the logo file.
    add("Name", 8, "Vantrel.BMP", {storedAs(kLogoFile)});
    // Our own texts for the safeguards around a write, shared with the door-phone program.
    using doorphone::ProvisioningText;
    // Each shared text is paired with the menu item that shows it, or with nullptr for the texts
    // that are only stored.
    const std::pair<ProvisioningText, const char*> provisioning[] = {
        {ProvisioningText::VerifyItem, kVerifyAfterWritingItem},
        {ProvisioningText::CopyItem, kKeepCopyItem},
        {ProvisioningText::OpenCopyItem, kOpenCopyItem},
        {ProvisioningText::Verified, nullptr},
        {ProvisioningText::VerifyDiffers, nullptr},
        {ProvisioningText::NotVerified, nullptr},
        {ProvisioningText::KeypadCopyFailed, nullptr},
        {ProvisioningText::KeypadDifferencesHeading, nullptr},
    };
    // The section, key and built-in text come from the door-phone program's table, so both
    // programs read the same language keys.
    for (const auto& [text, item] : provisioning) {
        const doorphone::OwnText& t = doorphone::provisioningText(text);
        std::vector<TextTarget> targets = {stored()};
        // For example, VerifyItem gets the stored target and the caption of the
        // verify-after-writing menu item.
        if (item) targets.push_back(cap(item));
        add(t.section, t.key, t.builtIn, std::move(targets));
    }
    // The notice texts come after all of the above, with Czech as their built-in language.
    appendNoticeTexts(l, NoticeBuiltIn::Czech);
    return l;
}

}  // namespace

const LanguageList& keypadTexts() {
    // A function-local static, so the list is built once, on first use.
    static const LanguageList list = build();
    return list;
}

const std::string& keypadBuiltIn(const std::string& section, int key) {
    // A static empty string, so the reference returned for an unknown key stays valid.
    static const std::string none;
    for (const LanguageText& t : keypadTexts())
        if (t.section == section && t.key == key) return t.builtIn;
    return none;
}

}  // namespace ostil::keypad
