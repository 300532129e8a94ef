/*
 * Builds the help window from a layout with one memo that covers the whole client area. The layout
 * is made once and cached, and the constructor builds the form and makes the memo read-only.
 */
#include "about/help_window.h"

#include "lang/door_phone_texts.h"

namespace ostil::about {
namespace {

WindowLayout makeLayout() {
    WindowLayout l;
    l.formName = lang::doorphone::kHelpForm;
    l.caption = "Help";
    l.clientWidth = 352;
    l.clientHeight = 153;
    PlacedControl memo;
    memo.kind = form::Kind::Memo;
    memo.name = "Memo1";
    memo.width = l.clientWidth;
    memo.height = l.clientHeight;
    memo.wordWrap = true;
    memo.background = 0xFFFFFF;
    memo.bevel = Bevel::Lowered;
    l.controls = {memo};
    return l;
}

}  // namespace

const WindowLayout& HelpWindow::layout() {
    static const WindowLayout l = makeLayout();
    return l;
}

HelpWindow::HelpWindow() : form_(layout().formName) {
    buildForm(form_, layout());
    form_.memo("Memo1").setReadOnly(true);
}

}  // namespace ostil::about
