// Text from files (settings values, file names, language texts) is shown as it
// stands: markup in it is never rendered, and a link in it cannot be clicked.
#include "gui/main_window_view.h"
#include "gui/qt_user_interface.h"

#include "files/settings_file.h"
#include "params/parameter_catalogue.h"
#include "platform/clock.h"
#include "sim/simulated_bus.h"
#include "support/installation.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace ostil::gui {
namespace {

// OstilSet as main() builds it: Qt message boxes and the real window.
struct QtProgram {
    TempDir folder;
    VirtualClock clock;
    sim::SimulatedBus bus{clock};
    QtUserInterface ui;
    std::unique_ptr<mainwindow::MainWindow> core;
    std::unique_ptr<MainWindowView> view;
    QtProgram() {
        installShippedData(folder.path());
        core = std::make_unique<mainwindow::MainWindow>(mainwindow::MainWindowServices{clock, bus, ui, folder.path(), {}});
        view = std::make_unique<MainWindowView>(*core);
        ui.setParentWidget(view.get());
        view->show();
        view->startUp({});
    }
    // A settings file of the current values with one record replaced.
    std::string settingsFileWith(const std::string& name, const std::string& key, const std::string& value) {
        std::string bytes = files::encodeSettingsFile(core->form());
        const auto& order = params::settingsFileOrder();
        const size_t at = static_cast<size_t>(std::find(order.begin(), order.end(), key) - order.begin());
        bytes.replace(at * files::kSettingsRecordSize, files::kSettingsRecordSize, files::encodeSettingsRecord(key, value));
        std::ofstream(folder.file(name), std::ios::binary) << bytes;
        return folder.file(name);
    }
};

struct ShownBox {
    Qt::TextFormat format = Qt::AutoText;
    QString text;
    int width = 0;
};

// Runs `action`, which shows message boxes, and reads the first before closing each.
template <typename Action>
ShownBox readMessageBox(Action action) {
    ShownBox shown;
    bool seen = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (!seen) shown = {box->textFormat(), box->text(), box->width()};
        seen = true;
        box->accept();
    });
    closer.start(1);
    action();
    return shown;
}

TEST(PlainText, MarkupFromASettingsFileIsShownVerbatim) {
    QtProgram p;
    const std::string link = "<a href=file:///bin/sh>Fix</a>";
    const ShownBox box = readMessageBox([&] { p.core->loadSettingsFile(p.settingsFileWith("bad.BVS", "Foft", link)); });
    EXPECT_EQ(box.format, Qt::PlainText);
    EXPECT_TRUE(box.text.contains(QString::fromStdString(link))) << box.text.toStdString();

    // The file name in the status bar, and every other label of the window.
    p.core->loadSettingsFile(p.settingsFileWith("<b>BOLD <i>x.BVS", "Foft", "0"));
    auto* panel = qobject_cast<QLabel*>(p.view->binder().widget("StatusPanel2"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->text().contains("<b>BOLD <i>x.BVS")) << panel->text().toStdString();
    for (QLabel* label : p.view->findChildren<QLabel*>()) {
        if (label->objectName().isEmpty() || label->inherits("QMessageBox")) continue;
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
        EXPECT_FALSE(label->openExternalLinks()) << label->objectName().toStdString();
    }
}

TEST(PlainText, QuestionsShowTheirTextVerbatim) {
    QtUserInterface ui;
    const ShownBox box = readMessageBox([&] { ui.ask({"Save <h1>x</h1>?", "Ostil Set"}); });
    EXPECT_EQ(box.format, Qt::PlainText);
    EXPECT_EQ(box.text, "Save <h1>x</h1>?");
}

TEST(MessageBoxes, AreWideEnoughForTheirCaption) {
    QtUserInterface ui;
    const ShownBox question = readMessageBox([&] { ui.ask({"Replace file ?", "File is exists"}); });
    EXPECT_GE(question.width, QtUserInterface::captionRoom("File is exists"));
    const ShownBox message = readMessageBox([&] { ui.showMessage("OK", "Selected file is not settings", {}); });
    EXPECT_GE(message.width, QtUserInterface::captionRoom("Selected file is not settings"));
}

}  // namespace
}  // namespace ostil::gui
