#include "gui/form_binder.h"

#include "gui/flow_layout.h"
#include "platform/program_file.h"
#include "gui/menu_mnemonics.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStatusBar>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace ostil::gui {
namespace {

QString q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string s(const QString& q) { return q.toStdString(); }

// Menus show "&" as the mnemonic marker ("&&" for the character itself); captions
// without one still work, as Qt then picks no mnemonic.
QString menuText(const std::string& caption) { return q(caption); }

// The narrowest list box, so that the lists of a page line up.
constexpr int kListMinimumCharacters = 6;

// Breaks a caption into lines of at most columns characters at blanks. Done here
// rather than by QLabel's word wrap, whose height inside grid rows is unreliable.
QString wrapText(const QString& text, int columns) {
    if (text.size() <= columns) return text;
    QStringList lines;
    QString line;
    for (const QString& word : text.split(' ')) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > columns) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? "" : " ") + word;
    }
    if (!line.isEmpty()) lines << line;
    return lines.join('\n');
}

// A status-bar panel: as wide as its form width when there is room, and never
// narrower than its whole text (the width is a minimum, not a clip).
class StatusPanelLabel : public QLabel {
public:
    using QLabel::QLabel;
    void setNominalWidth(int width) {
        nominal_ = width;
        updateGeometry();
    }
    QSize sizeHint() const override {
        QSize s = QLabel::sizeHint();
        s.setWidth(std::max(s.width(), nominal_));
        return s;
    }
    QSize minimumSizeHint() const override { return QLabel::sizeHint(); }

private:
    int nominal_ = 0;
};

// Every text the window shows may come from a language file, a settings file or a
// file name; none of it is markup. Labels show it as it stands.
QLabel* plainLabel(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Fields are as wide as their longest value, up to this many characters (a whole
// phone number); longer ones scroll for the rest.
constexpr int kLongFieldCharacters = 24;
// Two fields longer than this side by side do not fit a narrow page.
constexpr int kPairedFieldCharacters = 16;

// The width of a line edit that shows characters digits: the frame and margins as
// the style draws them, and half a digit more for the cursor and some air.
int fieldWidth(const QLineEdit& e, int characters) {
    const int chars = std::min(std::max(characters, 2), kLongFieldCharacters);
    constexpr int kTextMargins = 2 * 2;
    const int digit = e.fontMetrics().horizontalAdvance(QChar('0'));
    QStyleOptionFrame opt;
    opt.initFrom(&e);
    opt.lineWidth = e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &e);
    const QSize text(chars * digit + digit / 2 + kTextMargins, e.fontMetrics().height());
    return e.style()->sizeFromContents(QStyle::CT_LineEdit, &opt, text, &e).width();
}

bool isContainer(form::Kind k) { return k == form::Kind::GroupBox || k == form::Kind::Panel || k == form::Kind::Page; }

}  // namespace

QString plainToolTip(const std::string& hint) {
    const QString text = q(hint);
    if (!Qt::mightBeRichText(text)) return text;
    return "<p style=\"white-space:pre\">" + text.toHtmlEscaped() + "</p>";
}

FormBinder::FormBinder(form::Form& form, QObject* parent) : QObject(parent), form_(form) {
    subscription_ = form_.subscribe([this](form::Control& c, form::Change change) { apply(c, change); });
}

FormBinder::~FormBinder() { form_.unsubscribe(subscription_); }

QWidget* FormBinder::widget(const std::string& name) const {
    auto it = objects_.find(name);
    return it == objects_.end() ? nullptr : qobject_cast<QWidget*>(it->second.data());
}

QObject* FormBinder::object(const std::string& name) const {
    auto it = objects_.find(name);
    return it == objects_.end() ? nullptr : it->second.data();
}

void FormBinder::bind(form::Control& c, QObject* o) {
    objects_[c.name()] = o;
    names_[o] = c.name();
    connect(o, &QObject::destroyed, this, [this, o] { names_.erase(o); });
    applyAll(c);
}

QWidget* FormBinder::createWidget(form::Control& c, QWidget* parent) {
    using form::Kind;
    const std::string name = c.name();
    QWidget* w = nullptr;
    switch (c.kind()) {
    case Kind::Edit: {
        auto* e = new QLineEdit(parent);
        // Every way text comes in (typing, paste, drop, an input method) ends here.
        connect(e, &QLineEdit::textEdited, this, [this, name, e] { editedByUser(name, e); });
        e->installEventFilter(this);
        gate_.watch(e, name);
        w = e;
        break;
    }
    case Kind::Memo: {
        if (scrollingMemos_.count(name)) {
            auto* t = new QPlainTextEdit(parent);
            t->setReadOnly(true);
            t->setLineWrapMode(QPlainTextEdit::NoWrap);
            w = t;
            break;
        }
        auto* l = plainLabel(parent);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        w = l;
        break;
    }
    case Kind::CheckBox: {
        auto* b = new QCheckBox(parent);
        connect(b, &QCheckBox::clicked, this, [this, name, &c] {
            form_.userClick(name);
            syncValue(c);
        });
        gate_.watch(b, name);
        w = b;
        break;
    }
    case Kind::RadioButton: {
        auto* b = new QRadioButton(parent);
        // The Form keeps the groups exclusive; Qt's own grouping by parent would not match them.
        b->setAutoExclusive(false);
        connect(b, &QRadioButton::clicked, this, [this, name, &c] {
            form_.userClick(name);
            syncValue(c);
        });
        gate_.watch(b, name);
        w = b;
        break;
    }
    case Kind::ComboBox: {
        auto* cb = new QComboBox(parent);
        auto& combo = static_cast<form::ComboBox&>(c);
        cb->setEditable(combo.editable());
        cb->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        cb->setMinimumContentsLength(kListMinimumCharacters);
        connect(cb, &QComboBox::activated, this, [this, name, &c](int index) {
            form_.userSelect(name, index);
            syncValue(c);
        });
        if (combo.editable()) {
            QLineEdit* line = cb->lineEdit();
            line->installEventFilter(this);
            names_[line] = name;
            connect(line, &QLineEdit::textEdited, this, [this, name, line] { editedByUser(name, line); });
            gate_.watch(line, name);
        }
        cb->installEventFilter(this);
        gate_.watch(cb, name);
        joinScope(c, cb);
        w = cb;
        break;
    }
    case Kind::Label:
        w = plainLabel(parent);
        break;
    case Kind::Image: {
        auto* l = plainLabel(parent);
        l->setAlignment(Qt::AlignCenter);
        l->installEventFilter(this);
        w = l;
        break;
    }
    case Kind::Button: {
        auto* b = new QPushButton(parent);
        connect(b, &QPushButton::clicked, this, [this, name] { form_.userClick(name); });
        w = b;
        break;
    }
    case Kind::GroupBox:
        w = new QGroupBox(parent);
        break;
    case Kind::Panel:
        // A frame, so that a panel can show a bevel; it has none unless asked.
        w = new QFrame(parent);
        break;
    case Kind::ProgressBar: {
        auto* p = new QProgressBar(parent);
        p->setTextVisible(false);
        w = p;
        break;
    }
    default:
        return nullptr;
    }
    w->setObjectName(q(name));
    bind(c, w);
    if (isContainer(c.kind())) layoutChildren(name, w);
    return w;
}

void FormBinder::editedByUser(const std::string& name, QLineEdit* edit) {
    const qsizetype behindCursor = edit->text().size() - edit->cursorPosition();
    form_.userEdited(name, s(edit->text()));
    // The gate may have shown the field's own text again; what followed the cursor
    // is still there, so the cursor goes back in front of it.
    edit->setCursorPosition(static_cast<int>(std::max<qsizetype>(0, edit->text().size() - behindCursor)));
}

void FormBinder::rewrap(WrapColumns wrap) {
    if (wrap == wrap_) return;
    wrap_ = wrap;
    placePairedCells();
    for (const auto& [name, object] : objects_) {
        if (!object) continue;
        const bool rowLabel = object->property("wrapColumns").toInt() > 0;
        if (rowLabel) object->setProperty("wrapColumns", wrap.rowLabels);
        if (rowLabel || qobject_cast<QCheckBox*>(object) || qobject_cast<QRadioButton*>(object))
            if (form::Control* c = form_.find(name)) apply(*c, form::Change::Caption);
    }
}

void FormBinder::placePairedCells() {
    for (const PairedCell& p : pairedCells_) {
        if (!p.cell) continue;
        auto* grid = qobject_cast<QGridLayout*>(p.cell->parentWidget()->layout());
        if (!grid) continue;
        grid->removeWidget(p.cell);
        // Stacked, a pair keeps a little air below it, so that it reads as one row.
        constexpr int kAirBelowPair = 6;
        if (wrap_.stackLongPairs) {
            grid->addWidget(p.cell, p.row + 1, 1, Qt::AlignLeft | Qt::AlignTop);
            grid->setRowMinimumHeight(p.row + 1, p.cell->sizeHint().height() + kAirBelowPair);
        } else {
            grid->addWidget(p.cell, p.row, 2, p.alignment);
            grid->setRowMinimumHeight(p.row + 1, 0);
        }
    }
}

void FormBinder::buildChildren(const std::string& container, QWidget* host) { layoutChildren(container, host); }

QWidget* FormBinder::build(const std::string& name, QWidget* parent) {
    form::Control* c = form_.find(name);
    return c ? createWidget(*c, parent) : nullptr;
}

namespace {

bool isRowLabelOf(const form::Control& label, const form::Control& next) {
    return label.kind() == form::Kind::Label && !label.buddy().empty() && next.name() == label.buddy();
}

const form::Panel* asPanel(const form::Control* c) {
    return c && c->kind() == form::Kind::Panel ? static_cast<const form::Panel*>(c) : nullptr;
}

bool isTableRow(const form::Control* c) {
    const form::Panel* p = asPanel(c);
    return p && p->tableRow();
}

}  // namespace

void FormBinder::makeRowLabel(QWidget* label, QWidget* field, form::Control& c) {
    if (auto* l = qobject_cast<QLabel*>(label)) {
        l->setBuddy(field);
        // Long captions wrap rather than push the fields off a narrow page.
        l->setProperty("wrapColumns", wrap_.rowLabels);
        apply(c, form::Change::Caption);
    }
}

void FormBinder::layoutChildren(const std::string& container, QWidget* host) {
    auto children = form_.children(container);
    if (freePlaced_.count(container)) {
        for (form::Control* c : children) createWidget(*c, host);
        return;
    }
    form::Control* self = form_.find(container);
    const form::Panel* panel = asPanel(self);
    if (panel && panel->flows()) {
        auto* flow = new FlowLayout(host);
        flow->setSpacing(6);
        for (form::Control* c : children)
            if (QWidget* w = createWidget(*c, host)) {
                flow->addWidget(w);
                if (!isContainer(c->kind())) flow->setAlignment(w, Qt::AlignVCenter);
            }
        return;
    }
    if (panel && !panel->vertical()) {
        auto* h = new QHBoxLayout(host);
        h->setContentsMargins(0, 0, 0, 0);
        QWidget* pendingLabel = nullptr;
        form::Control* pendingControl = nullptr;
        for (form::Control* c : children) {
            QWidget* w = createWidget(*c, host);
            if (!w) continue;
            if (pendingLabel && isRowLabelOf(*pendingControl, *c)) makeRowLabel(pendingLabel, w, *pendingControl);
            pendingLabel = w;
            pendingControl = c;
            // Groups line up at their tops; fields, units and buttons on one text line.
            h->addWidget(w, 0, isContainer(c->kind()) ? Qt::AlignTop : Qt::AlignVCenter);
        }
        h->addStretch(1);
        return;
    }
    auto* grid = new QGridLayout(host);
    if (self && self->kind() == form::Kind::Page) grid->setContentsMargins(6, 6, 6, 6);
    if (panel) grid->setContentsMargins(0, 0, 0, 0);
    // Groups sit inside groups: slim margins keep side-by-side groups within the minimum width.
    if (self && self->kind() == form::Kind::GroupBox) grid->setContentsMargins(6, 4, 6, 6);

    // A table's rows put their cells into the grid's columns. Each heading stands
    // over its share of the longest row's cells and a gap column after them, which
    // takes up whatever more the heading needs, so that the cells stay together.
    std::vector<int> rowLengths;
    for (size_t i = 0; i + 1 < children.size(); ++i)
        if (isRowLabelOf(*children[i], *children[i + 1]) && isTableRow(children[i + 1]))
            rowLengths.push_back(static_cast<int>(form_.children(children[i + 1]->name()).size()));
    const int tableColumns = rowLengths.empty() ? 0 : *std::max_element(rowLengths.begin(), rowLengths.end());
    int headings = 0;
    for (int n : rowLengths)
        if (n > 0 && n < tableColumns && tableColumns % n == 0) headings = n;
    const int perHeading = headings > 0 ? tableColumns / headings : tableColumns;
    auto cellColumn = [&](int k) { return 1 + k + (headings > 0 ? k / perHeading : 0); };
    const int fieldColumns = std::max(1, tableColumns + (headings > 0 ? headings : 0));
    // A table of two long fields a row takes two grid rows a row, for the second field
    // under the first in a narrow window.
    bool longPairs = false;
    if (tableColumns == 2 && headings == 0)
        for (size_t i = 0; i + 1 < children.size(); ++i)
            if (isRowLabelOf(*children[i], *children[i + 1]) && isTableRow(children[i + 1]))
                for (const form::Control* cell : form_.children(children[i + 1]->name()))
                    if (cell->kind() == form::Kind::Edit && cell->maxLength() > kPairedFieldCharacters) longPairs = true;

    int r = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        form::Control* c = children[i];
        if (i + 1 < children.size() && isRowLabelOf(*c, *children[i + 1])) {
            form::Control* buddy = children[++i];
            QWidget* label = createWidget(*c, host);
            grid->addWidget(label, r, 0, Qt::AlignLeft | Qt::AlignVCenter);
            joinScope(*c, label);
            if (isTableRow(buddy)) {
                // The row itself has no widget of its own: its cells are the grid's.
                const auto cells = form_.children(buddy->name());
                const int n = static_cast<int>(cells.size());
                const bool headingRow = headings > 0 && n == headings;
                QWidget* first = nullptr;
                for (int k = 0; k < n; ++k)
                    if (QWidget* w = createWidget(*cells[static_cast<size_t>(k)], host)) {
                        if (!first) first = w;
                        if (headingRow) grid->addWidget(w, r, cellColumn(k * perHeading), 1, perHeading + 1, Qt::AlignLeft | Qt::AlignBottom);
                        else if (longPairs && k == 1) {
                            const Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
                            pairedCells_.push_back({w, r, alignment});
                        } else grid->addWidget(w, r, cellColumn(k), Qt::AlignLeft | Qt::AlignVCenter);
                    }
                if (first) makeRowLabel(label, first, *c);
            } else {
                QWidget* field = createWidget(*buddy, host);
                makeRowLabel(label, field, *c);
                grid->addWidget(field, r, 1, Qt::AlignLeft | Qt::AlignVCenter);
            }
        } else if (QWidget* w = createWidget(*c, host)) {
            grid->addWidget(w, r, 0, 1, -1);
        }
        r += longPairs ? 2 : 1;
    }
    if (longPairs) placePairedCells();
    // The room left over goes right of the fields, not between them (a gap column
    // only takes what its heading needs).
    for (int g = 1; g <= headings; ++g) grid->setColumnStretch(cellColumn(g * perHeading - 1) + 1, 1);
    grid->setColumnStretch(1 + fieldColumns, headings > 0 ? 1000 : 1);
    grid->setRowStretch(r, 1);
}

std::string FormBinder::alignmentScope(const form::Control& c) const {
    const form::Control* current = &c;
    while (const form::Control* parent = form_.find(current->parent())) {
        if (parent->kind() == form::Kind::Page) return parent->name();
        // Groups side by side each make a column of their own.
        const form::Panel* row = asPanel(parent);
        if (row && !row->vertical() && isContainer(current->kind())) return current->name();
        current = parent;
    }
    return current->name();
}

void FormBinder::joinScope(const form::Control& c, QWidget* w) {
    Scope& scope = scopes_[alignmentScope(c)];
    (qobject_cast<QLabel*>(w) ? scope.labels : scope.lists).emplace_back(w);
    scheduleAlignment();
}

void FormBinder::scheduleAlignment() {
    if (alignmentPending_) return;
    alignmentPending_ = true;
    QTimer::singleShot(0, this, [this] {
        alignmentPending_ = false;
        alignScopes();
    });
}

void FormBinder::alignScopes() {
    for (auto& [name, scope] : scopes_) {
        QWidget* top = widget(name);
        // How far right of the scope's own left edge a widget's column starts: the
        // frames and margins of the containers it sits in.
        auto indent = [top](QWidget* w) {
            int x = 0;
            for (QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
                x += p->contentsRect().left() + (p->layout() ? p->layout()->contentsMargins().left() : 0);
            return x;
        };
        // Measured afresh each time: a label's size hint includes the minimum width an
        // earlier alignment gave it, which a wider window or another language set.
        for (QWidget* w : scope.labels)
            if (w) w->setMinimumWidth(0);
        for (QWidget* w : scope.lists)
            if (w) w->setMinimumWidth(0);
        int labelsEnd = 0;
        for (QWidget* l : scope.labels)
            if (l) labelsEnd = std::max(labelsEnd, indent(l) + l->sizeHint().width());
        for (QWidget* l : scope.labels)
            if (l) l->setMinimumWidth(labelsEnd - indent(l));
        int listWidth = 0;
        for (QWidget* list : scope.lists)
            if (list) listWidth = std::max(listWidth, list->sizeHint().width());
        for (QWidget* list : scope.lists)
            if (list) list->setMinimumWidth(listWidth);
    }
}

void FormBinder::addMenuItems(const std::string& parent, QWidget* menu) {
    auto* bar = qobject_cast<QMenuBar*>(menu);
    auto* popup = qobject_cast<QMenu*>(menu);
    for (form::Control* item : form_.children(parent)) {
        const std::string name = item->name();
        if (form_.children(name).empty()) {
            QAction* a = bar ? bar->addAction(QString()) : popup->addAction(QString());
            a->setObjectName(q(name));
            connect(a, &QAction::triggered, this, [this, name, action = QPointer<QAction>(a)] {
                form_.userClick(name);
                // Qt has toggled the check already; the core decides (a log that cannot be opened stays off).
                auto* menuItem = dynamic_cast<form::MenuItem*>(form_.find(name));
                if (action && action->isCheckable() && menuItem) action->setChecked(menuItem->checked());
            });
            bind(*item, a);
        } else {
            QMenu* sub = bar ? bar->addMenu(QString()) : popup->addMenu(QString());
            sub->setObjectName(q(name));
            // Opening a submenu is its click (the Language menu resets the start model).
            connect(sub, &QMenu::aboutToShow, this, [this, name] { form_.userClick(name); });
            bind(*item, sub->menuAction());
            addMenuItems(name, sub);
        }
    }
}

void FormBinder::buildMenuBar(const std::string& menuName, QMenuBar* bar) { addMenuItems(menuName, bar); }

QMenu* FormBinder::buildPopupMenu(const std::string& menuName, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(q(menuName));
    addMenuItems(menuName, menu);
    return menu;
}

void FormBinder::buildTree(const std::string& container, QTreeWidget* tree) {
    tree_ = tree;
    // The tree's own control gives its hint and takes the typed keys (it swallows them).
    if (form::Control* self = form_.find(container)) {
        bind(*self, tree);
        tree->installEventFilter(this);
    }
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(true);
    tree->setDragDropMode(QAbstractItemView::NoDragDrop);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    std::vector<QTreeWidgetItem*> parents;
    int index = 0;
    for (form::Control* c : form_.children(container)) {
        auto* ti = static_cast<form::TreeItem*>(c);
        int level = std::max(1, ti->level());
        while (static_cast<int>(parents.size()) >= level) parents.pop_back();
        QTreeWidgetItem* item = parents.empty() ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(parents.back());
        item->setData(0, Qt::UserRole, index++);
        parents.push_back(item);
        treeItems_[c->name()] = item;
        applyAll(*c);
    }
    tree->expandAll();
    connect(tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current) emit treeItemSelected(current->data(0, Qt::UserRole).toInt());
    });
}

void FormBinder::buildPages(const std::string& pageControl, QStackedWidget* stack) {
    stack_ = stack;
    for (form::Control* c : form_.children(pageControl)) {
        auto* scroll = new QScrollArea(stack);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* page = new QWidget(scroll);
        page->setObjectName(q(c->name()));
        bind(*c, page);
        layoutChildren(c->name(), page);
        scroll->setWidget(page);
        stack->addWidget(scroll);
    }
    if (auto* pc = dynamic_cast<form::PageControl*>(form_.find(pageControl))) {
        objects_[pageControl] = stack;
        stack->setCurrentIndex(pc->activePage());
    }
}

void FormBinder::buildStatusBar(const std::string& statusBar, QStatusBar* bar) {
    for (form::Control* c : form_.children(statusBar)) {
        auto* l = new StatusPanelLabel(bar);
        l->setTextFormat(Qt::PlainText);
        l->setObjectName(q(c->name()));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setTextFormat(Qt::PlainText);
        if (static_cast<form::StatusPanel*>(c)->rightToLeft()) l->setLayoutDirection(Qt::RightToLeft);
        bar->addWidget(l);
        bind(*c, l);
    }
}

void FormBinder::applyAll(form::Control& c) {
    using form::Change;
    for (Change ch : {Change::Caption, Change::Hint, Change::Enabled, Change::Visible, Change::Font, Change::MaxLength,
                      Change::Text, Change::Items, Change::Picture, Change::Range, Change::Position, Change::Width,
                      Change::ReadOnly, Change::Color, Change::Expanded})
        apply(c, ch);
}

void FormBinder::syncValue(form::Control& c) {
    using form::Change;
    apply(c, c.kind() == form::Kind::ComboBox ? Change::ItemIndex : Change::Checked);
}

void FormBinder::apply(form::Control& c, form::Change change) {
    using form::Change;
    using form::Kind;
    if ((change == Change::Caption || change == Change::Items || change == Change::Font) && !scopes_.empty())
        scheduleAlignment();

    if (c.kind() == Kind::TreeItem) {
        auto it = treeItems_.find(c.name());
        if (it == treeItems_.end()) return;
        QTreeWidgetItem* item = it->second;
        if (change == Change::Caption) item->setText(0, q(c.caption()));
        else if (change == Change::Visible) item->setHidden(!c.visible());
        else if (change == Change::Expanded) item->setExpanded(static_cast<form::TreeItem&>(c).expanded());
        else if (change == Change::Focus && tree_) tree_->setCurrentItem(item);
        return;
    }
    if (c.kind() == Kind::PageControl) {
        if (change == Change::ActivePage && stack_) stack_->setCurrentIndex(static_cast<form::PageControl&>(c).activePage());
        return;
    }
    QObject* o = object(c.name());
    if (!o) return;

    if (auto* a = qobject_cast<QAction*>(o)) {
        switch (change) {
        case Change::Caption:
            a->setText(menuText(c.caption()));
            for (QObject* menu : a->associatedObjects())
                if (auto* w = qobject_cast<QWidget*>(menu)) giveMnemonics(w);
            break;
        case Change::Enabled: a->setEnabled(c.enabled()); break;
        case Change::Visible: a->setVisible(c.visible()); break;
        case Change::Hint: a->setToolTip(plainToolTip(c.hint())); break;
        case Change::Checked:
            if (static_cast<form::MenuItem&>(c).checked()) a->setCheckable(true);
            a->setChecked(static_cast<form::MenuItem&>(c).checked());
            break;
        default: break;
        }
        return;
    }
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return;
    switch (change) {
    case Change::Enabled: w->setEnabled(c.enabled()); return;
    case Change::Visible:
        // A page's visibility is its tree entry's business; the stack shows one page.
        if (c.kind() != Kind::Page) w->setVisible(c.visible());
        return;
    case Change::Hint: w->setToolTip(plainToolTip(c.hint())); return;
    case Change::Font: {
        QFont f = w->font();
        const form::Font& ff = c.font();
        f.setBold(ff.bold);
        f.setItalic(ff.italic);
        f.setUnderline(ff.underline);
        if (ff.size > 0) f.setPointSize(ff.size);
        if (!ff.name.empty()) f.setFamily(q(ff.name));
        w->setFont(f);
        return;
    }
    case Change::Color:
        if (c.color() >= 0) {
            QPalette p = w->palette();
            p.setColor(QPalette::WindowText, QColor::fromRgb(static_cast<QRgb>(c.color())));
            p.setColor(QPalette::Text, QColor::fromRgb(static_cast<QRgb>(c.color())));
            w->setPalette(p);
        }
        return;
    case Change::Focus:
        QTimer::singleShot(0, w, [w] { w->setFocus(Qt::OtherFocusReason); });
        return;
    default: break;
    }

    switch (c.kind()) {
    case Kind::Edit: {
        auto* e = static_cast<QLineEdit*>(w);
        auto& edit = static_cast<form::Edit&>(c);
        if (change == Change::Text && e->text() != q(edit.text())) e->setText(q(edit.text()));
        else if (change == Change::MaxLength) {
            // The Form's entry gate keeps the length, after filtering what came in:
            // Qt's own limit would cut a paste before the refused characters are out.
            if (c.maxLength() > 0) e->setFixedWidth(fieldWidth(*e, c.maxLength()));
        } else if (change == Change::ReadOnly) e->setReadOnly(edit.readOnly() || form_.entryLocked());
        break;
    }
    case Kind::Memo:
        if (change != Change::Text) break;
        if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            t->setPlainText(q(static_cast<form::Memo&>(c).text()));
            t->moveCursor(QTextCursor::End);
        } else {
            static_cast<QLabel*>(w)->setText(q(static_cast<form::Memo&>(c).text()));
        }
        break;
    case Kind::CheckBox:
        if (change == Change::Caption) static_cast<QCheckBox*>(w)->setText(wrapText(q(c.caption()), wrap_.choices));
        else if (change == Change::Checked || change == Change::Text)
            static_cast<QCheckBox*>(w)->setChecked(static_cast<form::CheckBox&>(c).checked());
        break;
    case Kind::RadioButton:
        if (change == Change::Caption) static_cast<QRadioButton*>(w)->setText(wrapText(q(c.caption()), wrap_.choices));
        else if (change == Change::Checked || change == Change::Text)
            static_cast<QRadioButton*>(w)->setChecked(static_cast<form::RadioButton&>(c).checked());
        break;
    case Kind::ComboBox: {
        auto* cb = static_cast<QComboBox*>(w);
        auto& combo = static_cast<form::ComboBox&>(c);
        QSignalBlocker block(cb);
        if (change == Change::Items) {
            cb->clear();
            for (const std::string& item : combo.items()) cb->addItem(q(item));
        }
        if (change == Change::Items || change == Change::ItemIndex || change == Change::Text) {
            cb->setCurrentIndex(combo.itemIndex());
            if (cb->isEditable() && cb->currentText() != q(combo.text())) cb->setEditText(q(combo.text()));
        }
        break;
    }
    case Kind::Label:
    case Kind::StatusPanel:
        if (change == Change::Caption) {
            int columns = w->property("wrapColumns").toInt();
            static_cast<QLabel*>(w)->setText(columns > 0 ? wrapText(q(c.caption()), columns) : q(c.caption()));
        }
        if (c.kind() == Kind::StatusPanel && change == Change::Width)
            static_cast<StatusPanelLabel*>(w)->setNominalWidth(static_cast<form::StatusPanel&>(c).width());
        break;
    case Kind::Image:
        if (change == Change::Picture) {
            auto& img = static_cast<form::Image&>(c);
            QString path = q(img.picture());
            // A bare name is one of the program's files, found where every such name is.
            if (!path.isEmpty() && !path.startsWith('/') && !pictureFolder_.isEmpty())
                path = q(programFilePath(pictureFolder_.toStdString(), img.picture()));
            QPixmap pm;
            if (!path.isEmpty() && !pm.load(path))
                qWarning("%s: picture not found or not readable: %s", qPrintable(QCoreApplication::applicationName()),
                         qPrintable(path));
            auto* l = static_cast<QLabel*>(w);
            if (pm.isNull()) l->clear();
            else {
                QSize box = l->maximumSize().boundedTo(QSize(400, 300));
                l->setPixmap(pm.size().width() > box.width() || pm.size().height() > box.height()
                                 ? pm.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                 : pm);
            }
        }
        break;
    case Kind::Button:
        if (change == Change::Caption) static_cast<QPushButton*>(w)->setText(q(c.caption()));
        break;
    case Kind::GroupBox:
        if (change == Change::Caption) static_cast<QGroupBox*>(w)->setTitle(q(c.caption()));
        break;
    case Kind::ProgressBar: {
        auto* p = static_cast<QProgressBar*>(w);
        auto& pb = static_cast<form::ProgressBar&>(c);
        if (change == Change::Range) p->setRange(pb.minimum(), pb.maximum());
        if (change == Change::Position || change == Change::Range) p->setValue(pb.position());
        break;
    }
    default: break;
    }
}

bool FormBinder::eventFilter(QObject* watched, QEvent* event) {
    auto it = names_.find(watched);
    if (it == names_.end()) return QObject::eventFilter(watched, event);
    const std::string name = it->second;
    if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QLabel*>(watched)) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) form_.userClick(name);
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        QString t = ke->text();
        // Keys with Alt, Ctrl or Meta are the entry gate's (gate_); shortcuts pass.
        if (t.isEmpty() || (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) return false;
        char32_t key = t.toUcs4().value(0);
        // Navigation and editing keys other than backspace pass untouched.
        if (key < 32 && key != 8) return false;
        if (key == 127) return false;
        auto* lineEdit = qobject_cast<QLineEdit*>(watched);
        const int selected = lineEdit ? static_cast<int>(lineEdit->selectedText().size()) : 0;
        char32_t out = form_.userKeyPress(name, key, selected);
        if (out == 0) return true;
        if (out == key) return false;
        // The filter turned the key into another character: type that one instead.
        if (auto* e = lineEdit) {
            if (out == 8) e->backspace();
            else {
                e->insert(QString::fromUcs4(&out, 1));
                editedByUser(name, e);
            }
        }
        return true;
    }
    if (event->type() == QEvent::FocusOut && !inExitRule_) {
        auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving the window (a dialog, another program, a menu) is not leaving the
        // field, nor is Alt putting the keyboard on the menu bar: only a move to
        // another control of the window is.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
            return false;
        QWidget* next = QApplication::focusWidget();
        if (qobject_cast<QMenuBar*>(next) || qobject_cast<QMenu*>(next)) return false;
        inExitRule_ = true;
        form_.userExit(name);
        inExitRule_ = false;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ostil::gui
