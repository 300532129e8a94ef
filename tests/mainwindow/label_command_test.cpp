// Print labels from the started main window: the model's template chooses the window.
#include "mainwindow/label_command.h"

#include "labels/button_label_window.h"
#include "labels/field_fitting.h"
#include "labels/label_files.h"
#include "labels/panel_label_window.h"
#include "mainwindow/handed_file.h"
#include "mainwindow/main_window.h"
#include "platform/host.h"
#include "support/label_display.h"
#include "support/main_window_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace ostil::document;

namespace ostil::mainwindow {
namespace {

using labels::ButtonLabelWindow;
using labels::PanelLabelWindow;

// Positions of the shipped model list and their label kinds.
constexpr int kOstilS = 0;       // "2"
constexpr int kOstilR = 1;       // "3"
constexpr int kOstilZemi = 3;    // "4"
constexpr int kLowCost = 4;      // "1"

// A main window started with the given model, whose label windows show through a
// RecordingLabelDisplay. LogFile1Click is clicked once at the start, and the first test finds its
// lines in LOG_comm_file.TXT.
struct LabelFixture : MainWindowFixture {
    RecordingLabelDisplay display;

    explicit LabelFixture(int model) {
        startWithModel(model);
        restart();
        window->LogFile1Click();
    }
    // recreate builds a new window, so the display has to be wired into its label windows again,
    // both for showing and for modal windows. A changed template is read only after this.
    void restart() {
        recreate();
        window->Forw({});
        window->labelWindows().setDisplay(&display);
        window->labelWindows().setModalWindows(&display);
    }
    ButtonLabelWindow& buttons() { return window->labelWindows().buttonLabels(); }
    PanelLabelWindow& panels() { return window->labelWindows().panelLabels(); }
    void printLabels() { window->form().userClick("Printlabels1"); }
    bool visible(const std::string& field) { return buttons().form().edit(field).visible(); }
    // Returns an empty string when no message was shown, so a check on it fails rather than
    // reading past the list.
    std::string lastMessage() const { return ui.messages.empty() ? "" : ui.messages.back().text; }
};

// For each model, checks which windows are shown and in what order. The low-cost model asks for
// the button count in TForm7 before TForm14, and the Zemi model gets the panel window TForm5.
// While the last window shows, polling, the reply watch and the supervisor timer are all stopped,
// and at least kLabelWindowPauseMs of virtual time has passed since the click. All three run again
// afterwards.
TEST(Printlabels1Click, EachModelOpensItsWindowWithSupervisionPaused) {
    struct Case {
        int model;
        std::vector<std::string> shown;
        const char* logLine;
    };
    const Case cases[] = {
        {kOstilS, {"TForm14"}, "Print labels other"},
        {kOstilR, {"TForm14"}, "Print labels other"},
        {kOstilZemi, {"TForm5"}, "Print labels ZemiDoorPhone"},
        {kLowCost, {"TForm7", "TForm14"}, "Print labels other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        LabelFixture f(c.model);
        f.window->supervisorTimer().start();
        bool pausedWhileShown = false;
        std::int64_t shownAt = 0;
        const std::int64_t clickedAt = f.clock.nowMs();
        // Runs while the named window is shown, the only moment at which the paused state can be
        // seen.
        f.display.whileShown[c.shown.back()] = [&] {
            pausedWhileShown = !f.window->doorPhone().pollEnabled() && !f.window->replyWatch().enabled() && !f.window->supervisorTimer().enabled();
            shownAt = f.clock.nowMs();
        };
        f.printLabels();
        EXPECT_EQ(f.display.shown, c.shown);
        EXPECT_TRUE(pausedWhileShown);
        EXPECT_GE(shownAt - clickedAt, kLabelWindowPauseMs);
        EXPECT_TRUE(f.window->doorPhone().pollEnabled());
        EXPECT_TRUE(f.window->replyWatch().enabled());
        EXPECT_TRUE(f.window->supervisorTimer().enabled());
        // The log line has to stand on a line of its own, with CRLF on both sides.
        EXPECT_NE(f.read("LOG_comm_file.TXT").find(std::string("\r\n") + c.logLine + "\r\n"), std::string::npos);
    }
}

// A probe fixture reads the shipped template, and its Labels=2 entry, eight characters like its
// replacement, becomes Labels=0. The window is restarted so the template is read again. After
// that, Print labels shows nothing and does not even advance the clock for the pause.
TEST(Printlabels1Click, LabelKindZeroDoesNothing) {
    MainWindowFixture probe;
    std::string tmpl = probe.read("ostil_s.ini");
    const size_t at = tmpl.find("Labels=2");
    ASSERT_NE(at, std::string::npos);
    tmpl.replace(at, 8, "Labels=0");
    LabelFixture f(kOstilS);
    f.write("ostil_s.ini", tmpl);
    f.restart();
    const std::int64_t before = f.clock.nowMs();
    f.printLabels();
    EXPECT_TRUE(f.display.shown.empty());
    EXPECT_EQ(f.clock.nowMs(), before);
}

// With the low-cost model, the button count picked in TForm7 decides which fields show. One button
// shows Edit4 and hides Edit13, and two buttons do the reverse; Edit5 stays hidden both ways, and
// a hint names the choice. The OstilR model shows every field, Edit24 included, with no hint.
TEST(ButtonLabelWindow, KindOneAsksForTheButtonsAndShowsTheirFields) {
    for (bool one : {true, false}) {
        SCOPED_TRACE(one);
        LabelFixture f(kLowCost);
        f.display.whileShown["TForm7"] = [&] {
            // Select alone does not close the window until a button count is chosen.
            f.buttons().countForm().userClick(ButtonLabelWindow::kSelect);
            EXPECT_TRUE(f.display.closed.empty());
            f.buttons().countForm().userClick(one ? ButtonLabelWindow::kOneButton : ButtonLabelWindow::kTwoButtons);
        };
        f.printLabels();
        EXPECT_EQ(f.display.closed, (std::vector<std::string>{"TForm7"}));
        EXPECT_TRUE(f.visible("Edit1"));
        EXPECT_EQ(f.visible("Edit4"), one);
        EXPECT_EQ(f.visible("Edit13"), !one);
        EXPECT_FALSE(f.visible("Edit5"));
        const form::Label& hint = f.buttons().form().label(ButtonLabelWindow::kHint);
        EXPECT_TRUE(hint.visible());
        EXPECT_EQ(hint.caption(), one ? "1 button = Big label - contain 4 rows" : "2 buttons = two labels");
    }
    LabelFixture all(kOstilR);
    all.printLabels();
    EXPECT_TRUE(all.visible("Edit24"));
    EXPECT_FALSE(all.buttons().form().label(ButtonLabelWindow::kHint).visible());
}

// All 24 texts are filled on Open and printed, hidden fields included, even though the count
// window chose two buttons. Printing sets the busy cursor and then restores it, enables Print
// again and closes TForm14. The opened file becomes the window's label file name.
TEST(ButtonLabelWindow, AnOpenedFilePrintsEveryTextAlsoOfHiddenFieldsThenTheWindowClosesButNotOnCancel) {
    LabelFixture f(kLowCost);
    labels::ButtonLabelSheet sheet;
    for (int n = 1; n <= labels::kButtonLabelTexts; ++n) sheet.texts[n - 1] = "T" + std::to_string(n);
    ASSERT_TRUE(labels::writeButtonLabelFile(f.folder.file("all.BVL"), sheet));
    f.ui.openChoice = f.folder.file("all.BVL");
    f.display.whileShown["TForm7"] = [&] { f.buttons().countForm().userClick(ButtonLabelWindow::kTwoButtons); };
    f.display.whileShown["TForm14"] = [&] {
        f.buttons().form().userClick(ButtonLabelWindow::kOpen);
        EXPECT_EQ(f.buttons().form().edit("Edit24").text(), "T24");
        f.buttons().form().userClick(ButtonLabelWindow::kPrint);
    };
    f.printLabels();
    const print::RecordingCanvas& c = f.display.printer.canvas;
    EXPECT_EQ(c.title, "Label Ostil");
    EXPECT_EQ(c.texts.size(), 24u);
    EXPECT_EQ(f.display.printer.cursorChanges, (std::vector<bool>{true, false}));
    EXPECT_TRUE(f.buttons().form().get<form::Button>(ButtonLabelWindow::kPrint).enabled());
    EXPECT_EQ(f.display.closed.back(), "TForm14");
    EXPECT_EQ(f.window->labelWindows().labelFileName(), f.folder.file("all.BVL"));

    // Each showing starts empty; a cancelled print dialog keeps the window open with
    // what was typed, so that nothing typed is lost.
    f.display.printer.accept = false;
    // The second showing starts with closed cleared, so after the cancelled print only TForm7
    // appears there.
    f.display.closed.clear();
    f.display.whileShown["TForm14"] = [&] {
        EXPECT_EQ(f.buttons().form().edit("Edit1").text(), "");
        f.buttons().form().edit("Edit1").setText("Novák");
        f.buttons().form().userClick(ButtonLabelWindow::kPrint);
        EXPECT_EQ(f.display.closed, (std::vector<std::string>{"TForm7"}));
        EXPECT_EQ(f.buttons().form().edit("Edit1").text(), "Novák");
        EXPECT_TRUE(f.buttons().form().get<form::Button>(ButtonLabelWindow::kPrint).enabled());
    };
    f.printLabels();
    EXPECT_EQ(f.display.closed, (std::vector<std::string>{"TForm7"}));
}

// Texts are cut by characters, not bytes: the 33-character third text keeps its first 25, and one
// message names its position, 3. The seventh text of exactly 25 characters is kept whole and not
// listed. firstCharacters shows the count: Dvořák cut to 4 gives Dvoř, and a limit above the
// length returns the text unchanged.
TEST(ButtonLabelWindow, TextsLongerThanTheFieldsAreShortenedOnOpenAndSaid) {
    LabelFixture f(kOstilS);
    labels::ButtonLabelSheet sheet;
    sheet.texts[2] = "Ing. Jaroslava Nováková-Dvořáková";  // 33 characters
    sheet.texts[6] = std::string(25, 'N');
    ASSERT_TRUE(labels::writeButtonLabelFile(f.folder.file("long.BVL"), sheet));
    f.ui.openChoice = f.folder.file("long.BVL");
    f.ui.saveChoice = f.folder.file("saved.BVL");
    f.display.whileShown["TForm14"] = [&] {
        f.buttons().form().userClick(ButtonLabelWindow::kOpen);
        // What the field shows is what is printed and saved.
        EXPECT_EQ(f.buttons().form().edit("Edit3").text(), "Ing. Jaroslava Nováková-D");
        EXPECT_EQ(f.buttons().form().edit("Edit7").text(), std::string(25, 'N'));
        f.buttons().form().userClick(ButtonLabelWindow::kSave);
    };
    f.printLabels();
    EXPECT_EQ(f.lastMessage(), "Texts longer than 25 characters were shortened to fit their fields: 3.");
    EXPECT_EQ(labels::readButtonLabelFile(f.folder.file("saved.BVL")).texts[2], "Ing. Jaroslava Nováková-D");
    EXPECT_EQ(labels::firstCharacters("Dvořák", 4), "Dvoř");
    EXPECT_EQ(labels::firstCharacters("Dvořák", 40), "Dvořák");
}

// Open with no choice, with a .txt file or with a pipe each shows a message, leaves the label file
// name empty and keeps the typed text. Save adds .BVL to a bare name and after any other
// extension. Replacing an existing file is asked first, with No as the default button, and a
// folder that does not exist gives a message naming the path.
TEST(ButtonLabelWindow, OpenRefusesShortNamesAndOtherFilesSaveAddsTheExtension) {
    LabelFixture f(kOstilS);
    form::Form& w = f.buttons().form();
    f.ui.openChoice = std::nullopt;
    w.userClick(ButtonLabelWindow::kOpen);
    EXPECT_EQ(f.lastMessage(), "Nebyl vybrán žádný soubor");
    f.ui.openChoice = f.folder.file("labels.txt");
    w.userClick(ButtonLabelWindow::kOpen);
    EXPECT_EQ(f.lastMessage(), "Selected file isn't file for labels Ostil collection");
    EXPECT_EQ(f.window->labelWindows().labelFileName(), "");
    // A pipe is refused at once: opening it plainly would wait for a writer for ever.
    w.edit("Edit5").setText("kept");
    // mkfifo makes a named pipe in the test folder; a return of 0 means it was created.
    ASSERT_EQ(::mkfifo(f.folder.file("pipe.BVL").c_str(), 0600), 0);
    f.ui.openChoice = f.folder.file("pipe.BVL");
    w.userClick(ButtonLabelWindow::kOpen);
    EXPECT_EQ(f.lastMessage(), "The label file could not be opened:\n" + f.folder.file("pipe.BVL") +
                                   "\nNot an ordinary file (a folder, a device or a pipe); choose a file");
    EXPECT_EQ(w.edit("Edit5").text(), "kept");

    w.edit("Edit5").setText("Svoboda");
    f.ui.saveChoice = f.folder.file("front");
    w.userClick(ButtonLabelWindow::kSave);
    EXPECT_EQ(labels::readButtonLabelFile(f.folder.file("front.BVL")).texts[4], "Svoboda");
    EXPECT_EQ(f.window->labelWindows().labelFileName(), f.folder.file("front.BVL"));
    // Another extension gets the label file's too, so that Open takes the file back.
    f.ui.saveChoice = f.folder.file("front.v2");
    w.userClick(ButtonLabelWindow::kSave);
    EXPECT_EQ(f.window->labelWindows().labelFileName(), f.folder.file("front.v2.BVL"));
    f.ui.saveChoice = f.folder.file("front");
    // Replacing it is asked first.
    f.ui.defaultAnswer = Answer::Yes;
    w.edit("Edit5").setText("Novak");
    w.userClick(ButtonLabelWindow::kSave);
    ASSERT_EQ(f.ui.questions.size(), 1u);
    // The scripted default of Yes answers the question, so the file is replaced and holds Novak.
    EXPECT_EQ(f.ui.questions[0].defaultButton, Answer::No);
    EXPECT_EQ(labels::readButtonLabelFile(f.folder.file("front.BVL")).texts[4], "Novak");
    // A folder that does not exist is reported, not passed over.
    f.ui.saveChoice = f.folder.file("gone/front.BVL");
    w.userClick(ButtonLabelWindow::kSave);
    EXPECT_NE(f.lastMessage().find("could not be written:\n" + f.folder.file("gone/front.BVL") + "\n(the folder "),
              std::string::npos)
        << f.lastMessage();
}

// Picture sizes come from the recording display: 220 x 80 fits, and 221 x 80 is one point too
// wide. The two small sizes enable two and three rows and no picture buttons. Sizes 41 and 56
// enable five and six rows and the picture buttons, while every row field stays visible.
TEST(PanelLabelWindow, TheSizeArrangesRowsPreviewsAndPictureButtons) {
    LabelFixture f(kOstilZemi);
    PanelLabelWindow& p = f.panels();
    form::Form& w = p.form();
    f.display.pictureSizes["/pictures/logo.bmp"] = {220, 80};
    f.display.pictureSizes["/pictures/wide.bmp"] = {221, 80};
    f.printLabels();
    struct Case {
        labels::PanelSize size;
        int enabledRows;
        bool pictures;
    };
    const Case cases[] = {{labels::PanelSize::Size22, 2, false},
                          {labels::PanelSize::Size28, 3, false},
                          {labels::PanelSize::Size41, 5, true},
                          {labels::PanelSize::Size56, 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.size));
        w.userClick(PanelLabelWindow::sizeButton(c.size));
        EXPECT_EQ(p.size(), c.size);
        for (int row = 1; row <= labels::kPanelRows; ++row) {
            EXPECT_EQ(w.edit(PanelLabelWindow::rowField(2, row)).enabled(), row <= c.enabledRows) << row;
            EXPECT_TRUE(w.edit(PanelLabelWindow::rowField(2, row)).visible());
        }
        EXPECT_EQ(w.get<form::Button>(PanelLabelWindow::pictureButton(2)).enabled(), c.pictures);
    }
    // A picture of label 2 (Button5) takes the place of its rows 1-4.
    EXPECT_EQ(PanelLabelWindow::pictureButton(2), "Button5");
    f.ui.openChoice = "/pictures/logo.bmp";
    w.userClick("Button5");
    // The picture takes label 2's slot, pictures[1], and hides Edit7 but not Edit11, so only the
    // rows it replaces disappear.
    EXPECT_TRUE(w.image("Image2").visible());
    EXPECT_EQ(w.image("Image2").picture(), "/pictures/logo.bmp");
    EXPECT_FALSE(w.edit("Edit7").visible());
    EXPECT_TRUE(w.edit("Edit11").visible());
    EXPECT_EQ(p.sheet().pictures[1], "/pictures/logo.bmp");
    // Too large: refused with a message that says why; the label keeps no picture.
    f.ui.openChoice = "/pictures/wide.bmp";
    w.userClick("Button5");
    // The refusal message names both the picture's size and the largest size allowed, and the
    // earlier picture is removed rather than kept.
    EXPECT_NE(f.lastMessage().find("221 x 80"), std::string::npos);
    EXPECT_NE(f.lastMessage().find("220 x 80"), std::string::npos);
    EXPECT_EQ(p.sheet().pictures[1], "");
    EXPECT_TRUE(w.edit("Edit7").visible());
    // The small sizes hide every preview.
    f.ui.openChoice = "/pictures/logo.bmp";
    w.userClick("Button5");
    // Switching to Size22 hides the preview and shows the rows again.
    w.userClick(PanelLabelWindow::sizeButton(labels::PanelSize::Size22));
    EXPECT_FALSE(w.image("Image2").visible());
    EXPECT_TRUE(w.edit("Edit7").visible());
}

// A size-56 sheet with two texts and a picture chosen through Button6 is saved. New clears it,
// resetting to Size22 with empty fields, and Open brings it back equal. When the picture can no
// longer be found, the size click lays the rows out again. Print then draws the texts without the
// picture and adds a single message naming its path.
TEST(PanelLabelWindow, SavesOpensPrintsAndSaysOnceWhichPicturesAreMissing) {
    LabelFixture f(kOstilZemi);
    PanelLabelWindow& p = f.panels();
    form::Form& w = p.form();
    f.display.pictureSizes["/pictures/logo.bmp"] = {220, 80};
    f.printLabels();
    w.userClick(PanelLabelWindow::sizeButton(labels::PanelSize::Size56));
    w.edit("Edit1").setText("Rodina");
    w.edit("Edit11").setText("Byt 2");
    f.ui.openChoice = "/pictures/logo.bmp";
    w.userClick("Button6");
    f.ui.saveChoice = f.folder.file("front.IDL");
    w.userClick(PanelLabelWindow::kSave);
    const labels::PanelLabelSheet saved = p.sheet();

    w.userClick(PanelLabelWindow::kNew);
    EXPECT_EQ(p.size(), labels::PanelSize::Size22);
    EXPECT_EQ(w.edit("Edit1").text(), "");
    f.ui.openChoice = f.folder.file("front.IDL");
    w.userClick(PanelLabelWindow::kOpen);
    // After opening, Edit1 is hidden because the picture chosen with Button6 is back on its label.
    EXPECT_EQ(p.sheet(), saved);
    EXPECT_FALSE(w.edit("Edit1").visible());
    // A cancelled Open says nothing and changes nothing (the button-label window says so).
    const size_t shown = f.ui.messages.size();
    f.ui.openChoice = std::nullopt;
    w.userClick(PanelLabelWindow::kOpen);
    EXPECT_EQ(f.ui.messages.size(), shown);
    EXPECT_EQ(p.sheet(), saved);

    // The picture has gone since: the window shows the label's rows again, and the
    // sheet prints without it and says so once.
    f.display.pictureSizes.clear();
    w.userClick(PanelLabelWindow::sizeButton(labels::PanelSize::Size56));
    EXPECT_TRUE(w.edit("Edit1").visible());
    EXPECT_FALSE(w.image("Image1").visible());
    const size_t messages = f.ui.messages.size();
    w.userClick(PanelLabelWindow::kPrint);
    const print::RecordingCanvas& c = f.display.printer.canvas;
    EXPECT_EQ(c.title, "Label Ostil DoorPhone");
    EXPECT_TRUE(c.pictures.empty());
    // Byt 2 is drawn exactly once.
    EXPECT_EQ(c.count("Byt 2"), 1);
    ASSERT_EQ(f.ui.messages.size(), messages + 1);
    EXPECT_NE(f.lastMessage().find("/pictures/logo.bmp"), std::string::npos);
    // The window stays open after printing; Cancel closes it.
    EXPECT_TRUE(f.display.closed.empty());
    w.userClick(PanelLabelWindow::kCancel);
    EXPECT_EQ(f.display.closed, (std::vector<std::string>{"TForm5"}));
}

// The language chosen from the menu reaches both label windows after a restart. The entry whose
// path contains Cesky.lng is clicked, and captions, button texts and the window's own picture-size
// message all come in Czech.
TEST(LabelWindows, TakeTheLanguageOfTheMainWindow) {
    LabelFixture f(kOstilZemi);
    EXPECT_EQ(f.buttons().countForm().caption(), "Number of buttons on front panel");
    f.copyData("Cesky.lng");
    f.restart();
    int czech = -1;
    // The language menu is searched by path, so the test does not rely on its order.
    for (size_t i = 0; i < f.window->languageMenuPaths().size(); ++i)
        if (f.window->languageMenuPaths()[i].find("Cesky.lng") != std::string::npos) czech = static_cast<int>(i);
    ASSERT_GE(czech, 0);
    f.window->LanguageEntryClick(czech);
    EXPECT_EQ(f.buttons().form().caption(), "Univerzální tisk štítků");
    EXPECT_EQ(f.buttons().countForm().caption(), "Počet tlačítek na čelním panelu");
    EXPECT_EQ(f.buttons().form().get<form::Button>(ButtonLabelWindow::kOpen).caption(), "Otevřít");
    // Our own texts come in the language too.
    f.display.pictureSizes["/pictures/wide.bmp"] = {300, 80};
    f.ui.openChoice = "/pictures/wide.bmp";
    f.panels().form().userClick(PanelLabelWindow::sizeButton(labels::PanelSize::Size41));
    f.panels().form().userClick("Button6");
    EXPECT_NE(f.lastMessage().find("Obrázek má 300 x 80 bodů"), std::string::npos) << f.lastMessage();
}

// A label file named at start or by a second start opens the window of its kind with
// the file, whatever the model's own label kind; one Open would refuse opens nothing.
TEST(OpenLabelFileWindow, TheFileChoosesTheWindowAndFillsIt) {
    struct Case {
        int model;
        const char* file;
        std::vector<std::string> shown;
        const char* field;     // the field that shows the file's first text
        bool allButtonFields;  // for .BVL: the last field of the right column shows too
    };
    // The file's extension chooses the window, whatever the model's label kind, and a lower-case
    // .idl works too. The low-cost model still asks for the button count first, answered here with
    // two buttons, so the twenty-fourth button field stays hidden for it.
    const Case cases[] = {
        {kOstilS, "sheet.BVL", {"TForm14"}, "Edit1", true},
        {kLowCost, "sheet.BVL", {"TForm7", "TForm14"}, "Edit1", false},
        {kOstilZemi, "sheet.BVL", {"TForm14"}, "Edit1", true},
        {kOstilZemi, "panels.idl", {"TForm5"}, "Edit1", false},
        {kOstilS, "panels.idl", {"TForm5"}, "Edit1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " with model " + std::to_string(c.model));
        LabelFixture f(c.model);
        const std::string path = f.folder.file(c.file);
        // Compared in upper case, so sheet.BVL is a button-label file and panels.idl a panel file.
        const bool buttonFile = upperExtension(path) == labels::kButtonLabelExtension;
        if (buttonFile) {
            labels::ButtonLabelSheet sheet;
            sheet.texts[0] = "Novák";
            ASSERT_TRUE(labels::writeButtonLabelFile(path, sheet));
        } else {
            labels::PanelLabelSheet sheet;
            sheet.size = labels::PanelSize::Size41;
            sheet.rows[0] = "Novák";
            ASSERT_TRUE(labels::writePanelLabelFile(path, sheet));
        }
        f.display.whileShown["TForm7"] = [&] { f.buttons().countForm().userClick(ButtonLabelWindow::kTwoButtons); };
        std::string shownText;
        // The first text is read while the window shows, after the file has filled it.
        f.display.whileShown[c.shown.back()] = [&] {
            form::Form& form = buttonFile ? f.buttons().form() : f.panels().form();
            shownText = form.edit(c.field).text();
        };
        EXPECT_TRUE(isLabelFileName(path));
        openLabelFileWindow(*f.window, path);
        EXPECT_EQ(f.display.shown, c.shown);
        EXPECT_EQ(shownText, "Novák");
        EXPECT_EQ(f.window->labelWindows().labelFileName(), path);
        // Button files check the last field; panel files check that the saved size 41 came back.
        if (buttonFile) EXPECT_EQ(f.visible(ButtonLabelWindow::textField(24)), c.allButtonFields);
        else EXPECT_EQ(f.panels().size(), labels::PanelSize::Size41);
        EXPECT_TRUE(f.window->supervisorTimer().enabled());
    }
}

// A missing file and a named pipe are both refused before any window is shown. The open-failure
// message names the path, and no label file name is kept. A settings file name is not taken for a
// label file.
TEST(OpenLabelFileWindow, AFileOpenWouldRefuseOpensNoWindow) {
    LabelFixture f(kOstilS);
    ASSERT_EQ(::mkfifo(f.folder.file("pipe.IDL").c_str(), 0600), 0);
    for (const std::string& path : {f.folder.file("missing.BVL"), f.folder.file("pipe.IDL")}) {
        SCOPED_TRACE(path);
        openLabelFileWindow(*f.window, path);
        EXPECT_TRUE(f.display.shown.empty());
        EXPECT_NE(f.lastMessage().find("The label file could not be opened:\n" + path), std::string::npos) << f.lastMessage();
        EXPECT_EQ(f.window->labelWindows().labelFileName(), "");
    }
    EXPECT_FALSE(isLabelFileName(f.folder.file("settings.BVS")));
}

// Handing over a .BVL opens the button-label window with its text and leaves the settings file
// name empty. startFiles treats the label file as such only in first place: then it becomes the
// label file and no start-up files remain. Behind a settings file, both stay among the start-up
// files.
TEST(OpenLabelFileWindow, AStartOrHandOverWithALabelFileLeavesTheSettingsAlone) {
    LabelFixture f(kOstilS);
    const std::string path = f.folder.file("handed.BVL");
    labels::ButtonLabelSheet sheet;
    sheet.texts[0] = "Svoboda";
    ASSERT_TRUE(labels::writeButtonLabelFile(path, sheet));
    openHandedFile(*f.window, path);
    EXPECT_EQ(f.display.shown, std::vector<std::string>{"TForm14"});
    EXPECT_EQ(f.buttons().form().edit("Edit1").text(), "Svoboda");
    EXPECT_TRUE(f.ui.messages.empty());
    EXPECT_EQ(f.window->settingsFileName(), "");

    EXPECT_EQ(startFiles({path, "b.BVS"}).labelFile, path);
    EXPECT_TRUE(startFiles({path, "b.BVS"}).startUp.empty());
    EXPECT_EQ(startFiles({"a.BVS", path}).startUp, (std::vector<std::string>{"a.BVS", path}));
    EXPECT_EQ(startFiles({"a.BVS"}).labelFile, "");
}

}  // namespace
}  // namespace ostil::mainwindow
