// The keypad program's colour, intro and About windows offscreen, in the window
// the program builds, started from a Config.ini that chose colour 5.
#include "gui/keypad_window_view.h"

#include "gui/qt_user_interface.h"
#include "platform/host.h"
#include "platform/ini_file.h"
#include "support/keypad_view_fixture.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace ostil::gui {
namespace {

// The window colour expected for K-Color 5, compared without alpha.
constexpr QRgb kViolet = 0xCEB6D7;

// Started from a Config.ini that chose colour 5.
struct KeypadDialogsFixture : KeypadViewFixture {
    // Passes the language and colour choice as Config.ini entries to the base fixture; the
    // language defaults to Czech.
    explicit KeypadDialogsFixture(const char* language = "Cesky.lng")
        : KeypadViewFixture({{"Setup", "Lang", language}, {"Setup", "K-Color", "5"}}) {}
    // Masks the colour with 0xFFFFFF, so the comparison drops alpha and matches 24-bit constants
    // such as kViolet.
    static QRgb colourOf(const QWidget* w) { return w->palette().color(QPalette::Window).rgb() & 0xFFFFFF; }
    template <class W>
    static W* child(QWidget* d, const char* name) { return d->findChild<W*>(name); }
};

TEST(KeypadDialogs, ColourFiveReachesEveryWindowAndOkAppliesAnother) {
    KeypadDialogsFixture f;
    // Colour 5 already reaches the main window, the intro box, About and the colour window before
    // the first tick.
    EXPECT_EQ(KeypadDialogsFixture::colourOf(&f.view), kViolet);
    EXPECT_EQ(KeypadDialogsFixture::colourOf(f.view.introBox()), kViolet);
    EXPECT_EQ(KeypadDialogsFixture::colourOf(f.view.dialogs().about()), kViolet);
    EXPECT_EQ(KeypadDialogsFixture::colourOf(f.view.dialogs().colours()), kViolet);
    // A greyed caption (the door phone is not connected) stays readable on the colour.
    QWidget* greyed = f.view.binder().widget("Label22");
    // Label22 is disabled because no door phone is connected.
    ASSERT_FALSE(greyed->isEnabled());
    const QColor text = greyed->palette().color(QPalette::Disabled, QPalette::WindowText);
    // Greyed text must be more than 60 lightness units darker than the background to stay
    // readable.
    EXPECT_GT(QColor(kViolet).lightness() - text.lightness(), 60);
    f.firstTick();
    // firstTick shows one exchange window, and exchangeColours records it in the chosen colour.
    EXPECT_EQ(f.view.exchangeColours, std::vector<QRgb>{kViolet});

    f.view.modalDialogs().runModal = [](QDialog& d) {
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_EQ(d.windowTitle(), "Color");
        EXPECT_EQ(d.size(), QSize(220, 226));
        // The radio button checked on opening reflects the colour read from Config.ini.
        EXPECT_TRUE(KeypadDialogsFixture::child<QRadioButton>(&d, "RadioButton5")->isChecked());
        QLabel* swatch = KeypadDialogsFixture::child<QLabel>(&d, "Label8");
        // Label8 is the swatch of choice 8; clicking it checks RadioButton8 and unchecks
        // RadioButton5.
        EXPECT_EQ(KeypadDialogsFixture::colourOf(swatch), 0xC0E2C6u);
        // A click on the swatch checks its radio button; OK applies and closes.
        QTest::mouseClick(swatch, Qt::LeftButton);
        EXPECT_TRUE(KeypadDialogsFixture::child<QRadioButton>(&d, "RadioButton8")->isChecked());
        EXPECT_FALSE(KeypadDialogsFixture::child<QRadioButton>(&d, "RadioButton5")->isChecked());
        // Button1 applies the new choice and closes the dialog.
        QTest::mouseClick(KeypadDialogsFixture::child<QPushButton>(&d, "Button1"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    };
    f.view.findChild<QAction*>("Barvy1")->trigger();
    // After trigger() returns, the new colour is on the main window and on About.
    EXPECT_EQ(KeypadDialogsFixture::colourOf(&f.view), 0xC0E2C6u);
    EXPECT_EQ(KeypadDialogsFixture::colourOf(f.view.dialogs().about()), 0xC0E2C6u);
}

TEST(KeypadDialogs, IntroIsABorderlessBoxOnTopWithPictureAndWarning) {
    for (const char* language : {"Cesky.lng", "English.lng"}) {
        // Each language gets a fresh fixture, so each run starts with the intro showing.
        KeypadDialogsFixture f(language);
        QWidget* intro = f.view.introBox();
        ASSERT_TRUE(intro->isVisible()) << language;
        EXPECT_TRUE(intro->windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(intro->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(intro->size(), QSize(434, 281));
        EXPECT_FALSE(KeypadDialogsFixture::child<QLabel>(intro, "Image1")->pixmap().isNull());
        // The warning is message 202 of the loaded language table, so its text follows the
        // language file.
        EXPECT_EQ(KeypadDialogsFixture::child<QLabel>(intro, "Label1")->text().toStdString(),
                  f.core->language().table().text("Message", 202));
        // The box keeps the arrow cursor, while Panel1 inside it shows the wait cursor.
        EXPECT_EQ(intro->cursor().shape(), Qt::ArrowCursor);
        EXPECT_EQ(KeypadDialogsFixture::child<QWidget>(intro, "Panel1")->cursor().shape(), Qt::WaitCursor);
        // The first tick hides the intro and leaves the main window enabled.
        f.firstTick();
        EXPECT_FALSE(intro->isVisible());
        EXPECT_TRUE(f.view.isEnabled());
    }
}

TEST(KeypadDialogs, AboutShowsVersionCreditsOnTheSurfaceAndChoosesALogo) {
    KeypadDialogsFixture f("English.lng");
    // The first tick removes the intro before About is opened.
    f.firstTick();
    // Two logos: one that fits the window exactly, one a pixel too wide.
    for (const auto& [name, width] : {std::pair{"fits.png", 150}, std::pair{"wide.png", 151}}) {
        // Both pictures are 70 pixels high; widths 150 and 151 straddle the 150×70 size of the
        // built-in logo.
        QImage picture(width, 70, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        ASSERT_TRUE(picture.save(QString::fromStdString(f.folder.file(name))));
    }
    keypad::KeypadAboutWindow& about = f.core->aboutWindow();
    f.view.modalDialogs().runModal = [&](QDialog& d) {
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_EQ(d.windowTitle(), "O programu ...");
        EXPECT_EQ(d.size(), QSize(352, 176));
        EXPECT_EQ(KeypadDialogsFixture::child<QLabel>(&d, "Label2")->text(), "Zemi keyboard");
        EXPECT_EQ(KeypadDialogsFixture::child<QLabel>(&d, "Label7")->text().toStdString(), "(V  " + versionText() + ")");
        // "Version" is longer than the box's Czech "Verze": the number moves aside.
        EXPECT_EQ(KeypadDialogsFixture::child<QLabel>(&d, "Label10")->text(), "Version");
        // Label11 must start at least 3 pixels right of Label10's right edge; a failure prints
        // that edge.
        EXPECT_GE(KeypadDialogsFixture::child<QLabel>(&d, "Label11")->x(),
                  KeypadDialogsFixture::child<QLabel>(&d, "Label10")->geometry().right() + 3)
            << KeypadDialogsFixture::child<QLabel>(&d, "Label10")->geometry().right();
        QLabel* logo = KeypadDialogsFixture::child<QLabel>(&d, "Image1");
        EXPECT_EQ(logo->pixmap().size(), QSize(150, 70)) << "the built-in logo";

        // Shift + Ctrl on a label or the logo: no credits.
        const auto both = Qt::ShiftModifier | Qt::ControlModifier;
        // Unlike the door-phone program's About, Shift+Ctrl on Label3 does not show the credits.
        QTest::mouseClick(KeypadDialogsFixture::child<QLabel>(&d, "Label3"), Qt::LeftButton, both);
        EXPECT_FALSE(about.creditsShown());
        f.ui.openChoice = f.folder.file("wide.png");
        // Shift+Ctrl on the logo opens a picture choice. The 151-pixel picture is refused with one
        // message, and the credits stay hidden.
        QTest::mouseClick(logo, Qt::LeftButton, both);
        EXPECT_FALSE(about.creditsShown());
        ASSERT_EQ(f.ui.messages.size(), 1u) << "too large";
        f.ui.openChoice = f.folder.file("fits.png");
        // Ctrl alone also opens the choice; the 150-pixel picture loads without a new message, and
        // its centre pixel (75, 35) is the fill colour.
        QTest::mouseClick(logo, Qt::LeftButton, Qt::ControlModifier);
        EXPECT_EQ(f.ui.messages.size(), 1u);
        EXPECT_EQ(logo->pixmap().toImage().pixelColor(75, 35), QColor(Qt::darkBlue));

        // On the window's own surface: the credits over the links.
        QTest::mouseClick(&d, Qt::LeftButton, both, QPoint(5, 115));
        EXPECT_TRUE(about.creditsShown());
        EXPECT_TRUE(KeypadDialogsFixture::child<QWidget>(&d, "Panel2")->isVisible());
        EXPECT_FALSE(KeypadDialogsFixture::child<QLabel>(&d, "Label9")->isVisible());
        about.Timer1Timer();
        d.hide();
    };
    f.view.findChild<QAction*>("Oprogramu2")->trigger();
    // The chosen logo's file name is written to the language file under key 8 of section Name.
    EXPECT_EQ(IniFile(f.core->languageFile()).readString("Name", "8", ""), "fits.png");
}

// The logo choice's dialog and messages come from the About window, which stays on
// top: they belong to it, not to the main window below it.
TEST(KeypadDialogs, BoxesAskedFromAModalWindowStayAboveIt) {
    QWidget main;
    main.show();
    // The user interface is given the plain main widget as its parent, yet the box must end up
    // owned by the modal on-top dialog.
    QtUserInterface ui;
    ui.setParentWidget(&main);
    QDialog onTop(&main, Qt::Dialog | Qt::WindowStaysOnTopHint);
    onTop.setModal(true);
    onTop.show();
    QWidget* owner = nullptr;
    QTimer closer;
    // Each timeout looks for an active modal message box, records its parent and accepts it, which
    // ends the blocking showMessage.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            owner = box->parentWidget();
            box->accept();
        }
    });
    // The timer must be started before showMessage, because that call blocks in the box's own
    // event loop, where the timer then fires.
    closer.start(1);
    ui.showMessage("The picture is too large", "Zemi Keyboard", form::MessageIcon::None);
    EXPECT_EQ(owner, &onTop);
}

}  // namespace
}  // namespace ostil::gui
