#include "gui/main_window_view.h"

#include "lang/door_phone_texts.h"
#include "mainwindow/handed_file.h"
#include "mainwindow/label_command.h"
#include "document/main_window_form.h"
#include "document/schedule.h"

#include "platform/host.h"
#include "params/door_phone_controls.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ostil::gui {
namespace {

// Hands the mouse position of every move over a widget (and over its children that
// pass the move on) to a callback.
class MouseMoveWatcher : public QObject {
public:
    MouseMoveWatcher(QWidget* watched, std::function<void(const QPoint&)> onMove)
        : QObject(watched), onMove_(std::move(onMove)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) onMove_(static_cast<QMouseEvent*>(event)->position().toPoint());
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(const QPoint&)> onMove_;
};

// A one-line plain text that gives way to the widgets beside it: what does not fit
// ends in "...".
class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect area = contentsRect();
        painter.drawText(area, alignment(), fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
    }
};

}  // namespace

MainWindowView::MainWindowView(mainwindow::MainWindow& core, QWidget* parent)
    : QMainWindow(parent), core_(core), binder_(core.form(), this) {
    using namespace mainwindow;
    using namespace document;
    setObjectName("TForm1");
    // The pages were laid out for a compact dialog font; keep them readable at the minimum size.
    QFont compact = font();
    compact.setPointSizeF(std::min(compact.pointSizeF(), 9.0));
    setFont(compact);
    binder_.setPictureFolder(QString::fromStdString(core.programFolder()));
    auto& form = core.form();
    form.onCaptionChanged = [this](const std::string&) { updateTitle(); };
    core.addObserver(*this);
    updateTitle();

    binder_.buildMenuBar("MainMenu1", menuBar());
    addShortcutsAndChecks();
    // Menu items show their hints (a grey link command says why it is grey).
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) menu->setToolTipsVisible(true);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(4, 4, 4, 0);
    column->setSpacing(4);
    // Header: clocks left, page title and progress centred, mode right.
    auto* header = new QHBoxLayout();
    header->addWidget(binder_.build("HeaderClocks", central), 0, Qt::AlignLeft | Qt::AlignTop);
    header->addStretch(1);
    QWidget* title = binder_.build("HeaderTitle", central);
    title->setMinimumWidth(200);
    header->addWidget(title, 0, Qt::AlignCenter);
    header->addStretch(1);
    header->addWidget(binder_.build("HeaderMode", central), 0, Qt::AlignRight | Qt::AlignTop);
    column->addLayout(header);
    if (auto* l = qobject_cast<QLabel*>(binder_.widget(params::controls::kPageTitle))) l->setAlignment(Qt::AlignCenter);
    // The progress bar takes the width under the title; Esc presses Cancel while it shows.
    if (QWidget* bar = binder_.widget("TransferBar"))
        if (auto* row = qobject_cast<QBoxLayout*>(bar->layout())) {
            row->setStretch(0, 1);
            row->setStretch(row->count() - 1, 0);
        }
    if (auto* cancel = qobject_cast<QPushButton*>(binder_.widget(lang::doorphone::kCancelTransferButton))) {
        // A shortcut of the button's own is live only while the button shows.
        auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), cancel);
        connect(esc, &QShortcut::activated, cancel, &QPushButton::click);
        cancel->setFocusPolicy(Qt::NoFocus);
    }

    auto* splitter = splitter_ = new QSplitter(Qt::Horizontal, central);
    tree_ = new QTreeWidget(splitter);
    tree_->setObjectName(QString::fromStdString(params::controls::kPageTree));
    binder_.buildTree(params::controls::kPageTree, tree_);
    pages_ = new QStackedWidget(splitter);
    pages_->setObjectName(QString::fromStdString(params::controls::kPages));
    binder_.buildPages(params::controls::kPages, pages_);
    splitter->addWidget(tree_);
    splitter->addWidget(pages_);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({150, 470});
    tree_->setMinimumWidth(120);
    column->addWidget(splitter, 1);
    setCentralWidget(central);

    binder_.buildStatusBar(params::controls::kStatusBar, statusBar());
    // How the last transfer ended, a line of its own under the header: the status
    // bar's panels leave no room for it in a narrow window. Cut short with "..." where
    // even this is too narrow, whole in its tool tip.
    transferNote_ = new ElidedLabel(central);
    transferNote_->setObjectName("TransferNote");
    transferNote_->setAlignment(Qt::AlignCenter);
    transferNote_->hide();
    column->insertWidget(1, transferNote_);

    // Context menus: the tree's, and the clock labels'.
    QMenu* treeMenu = binder_.buildPopupMenu("PopupMenu1", this);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree_, &QWidget::customContextMenuRequested, this,
            [this, treeMenu](const QPoint& p) { treeMenu->popup(tree_->viewport()->mapToGlobal(p)); });
    QMenu* clockMenu = binder_.buildPopupMenu("PopupMenu3", this);
    for (const std::string& name : {params::controls::kDeviceClock, params::controls::kPcClock}) {
        if (QWidget* w = binder_.widget(name)) {
            w->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(w, &QWidget::customContextMenuRequested, this,
                    [w, clockMenu](const QPoint& p) { clockMenu->popup(w->mapToGlobal(p)); });
        }
    }
    bindScheduleMenu();

    connect(&binder_, &FormBinder::treeItemSelected, this, [this](int index) { core_.TreeView1Change(index); });

    // The sequencer wakes when reply bytes reach the port or its deadline passes.
    sequencerWake_ = new ReceiveWatchRunner(core.clock(), core.replyWatch(), this);
    bindTimer(core.supervisorTimer(), timer2_);
    connect(&timer2_, &QTimer::timeout, this, [this] {
        if (width() < kMinWidth || height() < kMinHeight) resize(std::max(width(), kMinWidth), std::max(height(), kMinHeight));
        core_.Timer2Timer();
    });
    aboutHelp_ = new AboutHelpDialogs(core, this, modalDialogs_);
    labelDialogs_ = new LabelDialogs(core, this, printHost_, modalDialogs_);
    firmware_ = new FirmwareDialog(core.firmwareWindow(), this, modalDialogs_);
    core.setDisplay(this);
    core.setModalWindows(&modalDialogs_);

    setMinimumSize(kMinWidth, kMinHeight);
    resize(kMinWidth, kMinHeight);
    if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
}

MainWindowView::~MainWindowView() {
    if (core_.display() == this) core_.setDisplay(nullptr);
    if (core_.modalWindows() == &modalDialogs_) core_.setModalWindows(nullptr);
    core_.removeObserver(*this);
    core_.form().onCaptionChanged = nullptr;
}

void MainWindowView::languageApplied() {
    translations_.follow(core_.languageFile());
    // The last transfer's note was said in the language before.
    showTransferNote({});
    fitTreeToEntries();
}

void MainWindowView::showTransferNote(const std::string& note) {
    transferNote_->setText(QString::fromStdString(note));
    transferNote_->setToolTip(plainToolTip(note));
    transferNote_->setVisible(!note.empty());
}

void MainWindowView::transferStarted() { showTransferNote({}); }
void MainWindowView::transferSucceeded(const std::string& note) { showTransferNote(note); }
void MainWindowView::transferCancelled(const std::string& note) { showTransferNote(note); }
void MainWindowView::transferNoted(const std::string& note) { showTransferNote(note); }

void MainWindowView::fitTreeToEntries() {
    // As wide as the longest entry, with the scroll bar beside it; the pages keep the rest.
    int longest = 0;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        int depth = 1;  // the root decoration
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++depth;
        longest = std::max(longest, depth * tree_->indentation() + tree_->fontMetrics().horizontalAdvance((*it)->text(0)));
    }
    const int entries = longest + 2 * tree_->frameWidth() + tree_->verticalScrollBar()->sizeHint().width() + 12;
    const int total = splitter_->width() > 0 ? splitter_->width() : width();
    const int treeWidth = std::min(entries, total / 2);
    splitter_->setSizes({treeWidth, std::max(0, total - treeWidth)});
}

void MainWindowView::updateTitle() {
    // "set.BVS[*] - OstilSet  V2.06": Qt shows "[*]" as "*" while there are unsaved changes.
    const QString program = QString::fromStdString(core_.form().caption());
    const QString file = QString::fromStdString(fileNamePart(core_.settingsFileName()));
    setWindowTitle(file.isEmpty() ? program + "[*]" : file + "[*] - " + program);
    setWindowModified(core_.modified());
}

void MainWindowView::addShortcutsAndChecks() {
    const std::pair<const char*, const char*> shortcuts[] = {
        {"New1", "Ctrl+N"},  {"Open1", "Ctrl+O"}, {"Save1", "Ctrl+S"}, {"Saveas1", "Ctrl+Shift+S"},
        {"Print1", "Ctrl+P"}, {"Exit1", "Ctrl+Q"}, {"Help5", "F1"},
    };
    for (const auto& [name, keys] : shortcuts)
        if (auto* a = qobject_cast<QAction*>(binder_.object(name))) a->setShortcut(QKeySequence(QString::fromLatin1(keys)));
    for (const char* item : {"LogFile1", "Verifyafterwriting1", "Keepacopybeforewriting1"})
        if (auto* a = qobject_cast<QAction*>(binder_.object(item))) a->setCheckable(true);
    // The language in use is checked; one at a time.
    auto* languages = new QActionGroup(this);
    languages->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const std::string& entry : document::languageMenuEntries())
        if (auto* a = qobject_cast<QAction*>(binder_.object(entry))) {
            a->setCheckable(true);
            languages->addAction(a);
        }
}

void MainWindowView::bindScheduleMenu() {
    using namespace mainwindow;
    using namespace document;
    QMenu* menu = binder_.buildPopupMenu("PopupMenu2", this);
    auto offer = [this, menu](QWidget* w, std::function<void()> before) {
        if (!w) return;
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [w, menu, before = std::move(before)](const QPoint& p) {
            if (before) before();
            menu->popup(w->mapToGlobal(p));
        });
    };
    QWidget* group = binder_.widget(params::controls::kScheduleGroup);
    offer(group, nullptr);
    for (int day = 1; day <= kScheduleDays; ++day) {
        const std::string label = scheduleRowLabel(day);
        offer(binder_.widget(label), [this, label] { ScheduleRowLabelContextPopup(core_, label); });
        for (const std::string& field : scheduleFields(day)) offer(binder_.widget(field), nullptr);
    }
    // The mouse over the group's own background (not a label or field) clears the selected weekday.
    if (group) {
        group->setMouseTracking(true);
        group->installEventFilter(new MouseMoveWatcher(group, [this, group](const QPoint& p) {
            QWidget* under = group->childAt(p);
            if (!qobject_cast<QLabel*>(under) && !qobject_cast<QLineEdit*>(under)) GroupBox28MouseMove(core_);
        }));
    }
    core_.scheduleState().focusedControl = [] {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName().toStdString() : std::string();
    };
}

void MainWindowView::bindTimer(form::TimerControl& control, QTimer& timer) {
    auto sync = [&control, &timer] {
        timer.setInterval(control.interval());
        if (control.enabled() && !timer.isActive()) timer.start();
        if (!control.enabled()) timer.stop();
    };
    control.changed = sync;
    timer.setInterval(control.interval());
}

void MainWindowView::startUp(const std::vector<std::string>& args) {
    const mainwindow::StartFiles files = mainwindow::startFiles(args);
    core_.Forw(files.startUp);
    if (tree_->topLevelItemCount() > 0) tree_->setCurrentItem(tree_->topLevelItem(0));
    fitTreeToEntries();
    core_.supervisorTimer().changed();
    // Over the main window once it is up, as a later Print labels would open it.
    if (!files.labelFile.empty())
        QTimer::singleShot(0, this, [this, file = files.labelFile] { mainwindow::openLabelFileWindow(core_, file); });
}

void MainWindowView::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    constexpr int kWideWindow = 1000;
    binder_.rewrap(width() >= kWideWindow ? kWideWrap : kNarrowWrap);
}

void MainWindowView::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        // No ticks while the save question is open; Cancel resumes them.
        const bool linkTicking = timer2_.isActive();
        sequencerWake_->setPaused(true);
        timer2_.stop();
        if (!core_.FormClose()) {
            sequencerWake_->setPaused(false);
            if (linkTicking) timer2_.start();
            event->ignore();
            return;
        }
        closing_ = true;
    }
    event->accept();
}

}  // namespace ostil::gui
