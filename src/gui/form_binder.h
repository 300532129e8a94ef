#pragma once
// Shows a headless Form with real Qt widgets and forwards the user's input to it.
// The widgets hold no state of their own: every change in the Form reaches its
// widget, and every key press, edit, focus exit and click goes through the Form.
#include "form/form.h"
#include "gui/entry_gate_filter.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <map>
#include <set>
#include <string>
#include <vector>

class QLineEdit;
class QMenu;
class QMenuBar;
class QTreeWidget;
class QTreeWidgetItem;
class QStackedWidget;
class QStatusBar;

namespace ostil::gui {

// Where captions wrap, in characters: the labels in front of fields, and the
// captions of check boxes and radio buttons. A narrow window wraps them so that no
// page scrolls sideways; a wide one keeps them on one line. So too a table of two
// long fields a row (the phone numbers): a narrow window puts the second under the
// first, so that both show whole.
struct WrapColumns {
    int rowLabels;
    int choices;
    bool stackLongPairs;
    bool operator==(const WrapColumns&) const = default;
};
inline constexpr WrapColumns kNarrowWrap{40, 52, true};
inline constexpr WrapColumns kWideWrap{90, 90, false};

// Tool tips have no plain-text switch: text that Qt would take for markup is
// escaped and given as markup that shows it verbatim.
QString plainToolTip(const std::string& hint);

class FormBinder : public QObject {
    Q_OBJECT
public:
    explicit FormBinder(form::Form& form, QObject* parent = nullptr);
    ~FormBinder() override;

    form::Form& form() { return form_; }

    // Builds the widgets of every child of container into host, laid out by the
    // form's rules (see buildInto). host gets a layout if it has none.
    void buildChildren(const std::string& container, QWidget* host);
    // Builds one control (and, for a container, everything in it).
    QWidget* build(const std::string& name, QWidget* parent);
    // Menus: the items under menuName go into the menu bar or a popup menu.
    void buildMenuBar(const std::string& menuName, QMenuBar* bar);
    QMenu* buildPopupMenu(const std::string& menuName, QWidget* parent);
    // The tree items under container go into a tree widget; pages into a stack.
    void buildTree(const std::string& container, QTreeWidget* tree);
    void buildPages(const std::string& pageControl, QStackedWidget* stack);
    void buildStatusBar(const std::string& statusBar, QStatusBar* bar);

    QWidget* widget(const std::string& name) const;
    QObject* object(const std::string& name) const;

    // The children of this container (the empty name: the form's top level) get no
    // layout; the caller places them (windows drawn to fixed places).
    void setFreePlacement(const std::string& container) { freePlaced_.insert(container); }

    // Labels in front of a field wrap at this many characters (set before building).
    void setRowLabelColumns(int columns) { wrap_.rowLabels = columns; }
    // Wraps the labels in front of fields and the check box and radio button
    // captions again at other widths (a wider window).
    void rewrap(WrapColumns wrap);
    // This memo is a list of lines that scrolls (and follows its end) instead of a wrapped text.
    void setScrollingMemo(const std::string& name) { scrollingMemos_.insert(name); }

    // Sets the folder pictures are looked up in when a picture path is relative.
    void setPictureFolder(const QString& folder) { pictureFolder_ = folder; }

signals:
    void treeItemSelected(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* createWidget(form::Control& c, QWidget* parent);
    void addMenuItems(const std::string& parent, QWidget* menu);
    void layoutChildren(const std::string& container, QWidget* host);
    // A label in front of its field: the field is its buddy, its caption wraps.
    void makeRowLabel(QWidget* label, QWidget* field, form::Control& c);
    // Row labels and lists line up across the groups stacked in one column of a page:
    // the labels end where the widest ends, the lists are as wide as the widest.
    // Each such column is an alignment scope, named by its container.
    std::string alignmentScope(const form::Control& c) const;
    void joinScope(const form::Control& c, QWidget* w);
    void scheduleAlignment();
    void alignScopes();
    void apply(form::Control& c, form::Change change);
    void applyAll(form::Control& c);
    void syncValue(form::Control& c);
    void bind(form::Control& c, QObject* o);
    // Hands an edit's new text to the Form's entry gate; the cursor stays after what came in.
    void editedByUser(const std::string& name, QLineEdit* edit);

    form::Form& form_;
    EntryGateFilter gate_{form_, this};
    int subscription_ = 0;
    std::map<std::string, QPointer<QObject>> objects_;
    std::map<QObject*, std::string> names_;
    std::map<std::string, QTreeWidgetItem*> treeItems_;
    QTreeWidget* tree_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QString pictureFolder_;
    std::set<std::string> freePlaced_;
    std::set<std::string> scrollingMemos_;
    struct Scope {
        std::vector<QPointer<QWidget>> labels;
        std::vector<QPointer<QWidget>> lists;
    };
    std::map<std::string, Scope> scopes_;
    // The second cell of a row of two long fields, and where it goes side by side
    // (grid row, column 2) or stacked (the grid row below, column 1).
    struct PairedCell {
        QPointer<QWidget> cell;
        int row;
        Qt::Alignment alignment;
    };
    std::vector<PairedCell> pairedCells_;
    void placePairedCells();
    bool alignmentPending_ = false;
    bool inExitRule_ = false;
    WrapColumns wrap_ = kNarrowWrap;
};

}  // namespace ostil::gui
