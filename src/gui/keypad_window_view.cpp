#include "gui/keypad_window_view.h"

#include "gui/placed_dialog.h"
#include "keypad/intro_window.h"
#include "keypad/keypad_texts.h"
#include "keypad/keypad_window_form.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ostil::gui {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

// The exchange window ends when its exchange does: Escape and the close box would
// leave the link waiting on a window that is gone, and Read and Write disabled.
class ExchangeDialog : public QDialog {
public:
    using QDialog::QDialog;
    void reject() override {}
};

void centreOnScreen(QWidget* w) {
    if (QScreen* screen = QGuiApplication::primaryScreen())
        w->move(screen->availableGeometry().center() - w->rect().center());
}
}  // namespace

KeypadWindowView::KeypadWindowView(keypad::KeypadServices services, QWidget* parent)
    : QMainWindow(parent), clock_(services.clock) {
    setObjectName("TForm1");
    // The pages were laid out for a compact dialog font.
    QFont compact = font();
    compact.setPointSizeF(std::min(compact.pointSizeF(), 9.0));
    setFont(compact);
    // Single border, system menu and minimise box only.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    core_ = std::make_unique<keypad::KeypadMainWindow>(std::move(services), *this);
    keypad::KeypadMainWindow& core = *core_;
    auto& form = core.form();
    binder_ = std::make_unique<FormBinder>(form, this);
    // Two columns share the page's width: long labels wrap.
    binder_->setRowLabelColumns(kRowLabelColumns);
    form.onCaptionChanged = [this](const std::string& caption) { setWindowTitle(q(caption)); };
    setWindowTitle(q(form.caption()));
    form.onColorChanged = [this](int rgb) { applyWindowColor(this, rgb); };

    binder_->buildMenuBar(keypad::kMainMenu, menuBar());
    addShortcutsAndChecks();
    buildPages();
    binder_->buildStatusBar(keypad::kStatusBar, statusBar());
    // The date and the time change their width with their digits: room for the widest,
    // so that the panels stand still from second to second.
    for (const auto& [panel, widest] : {std::pair{3, "28.12.2028"}, std::pair{4, "28:58:58"}}) {
        if (auto* label = qobject_cast<QLabel*>(binder_->widget(keypad::statusPanelName(panel))))
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QString::fromLatin1(widest)) +
                                   2 * label->frameWidth() + 2 * label->margin() + 8);
    }
    statusBar()->setSizeGripEnabled(false);
    statusBar()->setCursor(Qt::PointingHandCursor);
    statusBar()->installEventFilter(this);
    for (QObject* child : statusBar()->children())
        if (auto* w = qobject_cast<QWidget*>(child)) w->installEventFilter(this);

    timer1_.setInterval(core.timer().interval());
    core.timer().changed = [this, &core] {
        timer1_.setInterval(core.timer().interval());
        if (core.timer().enabled() && !timer1_.isActive()) timer1_.start();
        if (!core.timer().enabled()) timer1_.stop();
    };
    connect(&timer1_, &QTimer::timeout, this, [this] { core_->Timer1Timer(); });
    core.setPrintHost(&printHost_);

    buildIntro();
    dialogs_ = new KeypadDialogs(core, this, modalDialogs_);
    core.setModalWindows(&modalDialogs_);
    // The client area the pages were laid out for, taller when the texts need it.
    const int height = std::max(kHeight + menuBar()->sizeHint().height(), sizeHint().height());
    setFixedSize(kWidth, height);
    centreOnScreen(this);
}

KeypadWindowView::~KeypadWindowView() {
    // The widgets outlive the core by a moment (Qt deletes them last): cut their ties first.
    if (pages_) pages_->disconnect(this);
    timer1_.disconnect(this);
    timer1_.stop();
    core_->timer().changed = nullptr;
    core_->setPrintHost(nullptr);
    core_->setModalWindows(nullptr);
    core_->form().onCaptionChanged = nullptr;
    core_->form().onColorChanged = nullptr;
    core_->form().unsubscribe(pageSubscription_);
    delete dialogs_;
    delete intro_;
    binder_.reset();
}

void KeypadWindowView::buildPages() {
    auto& form = core_->form();
    pages_ = new QTabWidget(this);
    pages_->setObjectName(q(keypad::kPageControl));
    pages_->setDocumentMode(true);
    for (form::Control* page : form.children(keypad::kPageControl)) {
        auto* host = new QWidget(pages_);
        host->setObjectName(q(page->name()));
        binder_->buildChildren(page->name(), host);
        pages_->addTab(host, q(page->caption()));
    }
    // Captions and the active page follow the Form.
    pageSubscription_ = form.subscribe([this](form::Control& c, form::Change change) {
        if (c.kind() == form::Kind::Page && change == form::Change::Caption) {
            for (int i = 0; i < pages_->count(); ++i)
                if (pages_->widget(i)->objectName() == q(c.name())) pages_->setTabText(i, q(c.caption()));
        }
        if (c.name() == keypad::kPageControl && change == form::Change::ActivePage)
            pages_->setCurrentIndex(static_cast<form::PageControl&>(c).activePage());
    });
    connect(pages_, &QTabWidget::currentChanged, this,
            [this](int index) { core_->form().pageControl(keypad::kPageControl).setActivePage(index); });
    setCentralWidget(pages_);
}

void KeypadWindowView::addShortcutsAndChecks() {
    const std::pair<const char*, const char*> shortcuts[] = {
        {"Novy1", "Ctrl+N"},  {"Otevrit1", "Ctrl+O"}, {"Ulozit1", "Ctrl+S"}, {"Ulozitjako1", "Ctrl+Shift+S"},
        {"isk1", "Ctrl+P"},   {"Konec1", "Ctrl+Q"},
    };
    for (const auto& [name, keys] : shortcuts)
        if (auto* a = qobject_cast<QAction*>(binder_->object(name))) a->setShortcut(QKeySequence(QString::fromLatin1(keys)));
    for (const char* item : {keypad::kVerifyAfterWritingItem, keypad::kKeepCopyItem})
        if (auto* a = qobject_cast<QAction*>(binder_->object(item))) a->setCheckable(true);
    // The language in use is checked; one at a time.
    auto* languages = new QActionGroup(this);
    languages->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (int i = 0; i < keypad::kLanguageEntries; ++i)
        if (auto* a = qobject_cast<QAction*>(binder_->object(keypad::languageEntryName(i)))) {
            a->setCheckable(true);
            languages->addAction(a);
        }
}

void KeypadWindowView::buildIntro() {
    // A window of its own: the main window is disabled while it shows, and the intro
    // would be drawn disabled with it.
    intro_ = new PlacedDialog(core_->introForm(), keypad::introLayout(), nullptr);
}

void KeypadWindowView::startUp(const std::vector<std::string>& args) {
    // The intro stays on top and the window takes no input until the first tick.
    setEnabled(false);
    // Qt's own texts (the buttons of the boxes) in the built-in Czech until a file says otherwise.
    translations_.follow(keypad::kFallbackLanguageFile);
    core_->FormShow(args);
    if (intro_ && core_->introShowing()) {
        centreOnScreen(intro_);
        intro_->show();
    } else {
        setEnabled(true);
    }
}

void KeypadWindowView::closeIntro() {
    setEnabled(true);
    if (intro_) intro_->hide();
}

void KeypadWindowView::runExchangeWindow(keypad::KeypadEngine& engine) {
    ExchangeDialog dialog(this, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setObjectName("TForm6");
    dialog.setWindowTitle(windowTitle());
    applyWindowColor(&dialog, core_->exchangeForm().color());
    FormBinder exchangeBinder(core_->exchangeForm(), &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    QWidget* text = exchangeBinder.build("Label1", &dialog);
    if (auto* l = qobject_cast<QLabel*>(text)) l->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    layout->addWidget(exchangeBinder.build("ProgressBar1", &dialog));
    dialog.setFixedSize(300, 90);
    exchange_ = &dialog;
    if (engine.exchangeRunning()) runExchangeDialog(dialog, engine);
    exchange_ = nullptr;
}

void KeypadWindowView::runExchangeDialog(QDialog& dialog, keypad::KeypadEngine& engine) {
    ReceiveWatchRunner runner(clock_, engine.exchangeWatch());
    dialog.exec();
    runner.halt();
}

void KeypadWindowView::exchangeWindowClosed() {
    if (exchange_) exchange_->accept();
}

bool KeypadWindowView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        core_ && binder_ && isEnabled())
        core_->form().userClick(keypad::kStatusBar);
    return QMainWindow::eventFilter(watched, event);
}

void KeypadWindowView::closeEvent(QCloseEvent* event) {
    if (!closing_ && core_) {
        const bool ticking = timer1_.isActive();
        timer1_.stop();
        if (!core_->FormClose()) {
            // Cancel, or no file written after Yes: the window and its values stay.
            if (ticking) timer1_.start();
            event->ignore();
            return;
        }
        closing_ = true;
    }
    event->accept();
}

}  // namespace ostil::gui
