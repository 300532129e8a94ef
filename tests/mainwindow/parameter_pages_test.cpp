/*
 * Checks what addParameterPages puts into a form whose pages start empty. All 26 TabSheet pages
 * must get controls. Number fields and their row labels must sit on their button's page, and named
 * controls must keep their kind, page and caption. Every buddy must directly follow its label, and
 * radio groups must check one button at a time. SetUp builds a fresh filled form for each TEST_F,
 * while the last test uses a bare form and expects an out_of_range exception that leaves the form
 * unchanged.
 */
#include "document/parameter_pages.h"

#include "params/button_fields.h"
#include "support/parameter_pages_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ostil::document;

namespace ostil::mainwindow {
namespace {

using testing::pageOf;

class ParameterPages : public ::testing::Test {
protected:
    // This runs before every TEST_F, so a test that changes checked states never sees what another
    // test changed.
    void SetUp() override {
        form = testing::formWithEmptyPages();
        addParameterPages(*form);
    }
    // The fixture owns the form, and it stays null until SetUp has run.
    std::unique_ptr<form::Form> form;
};

TEST_F(ParameterPages, EveryPageGetsControls) {
    // Pages are named TabSheet1 through TabSheet26, and the streamed index names the page that
    // came out empty.
    for (int i = 1; i <= 26; ++i) EXPECT_FALSE(form->children("TabSheet" + std::to_string(i)).empty()) << i;
}

TEST_F(ParameterPages, NumberFieldsHeadingsAndRowLabelsSitOnTheirButtonPage) {
    using namespace params;
    // Buttons are numbered from 1 up to and including kButtonCount.
    for (int b = 1; b <= kButtonCount; ++b) {
        // buttonPage maps a button number to a page index and buttonPageName turns that index into
        // a page name, so both number fields and the row label must share that page.
        const std::string page = buttonPageName(buttonPage(b));
        for (const std::string& name : {firstNumberField(b), secondNumberField(b)}) {
            EXPECT_EQ(form->edit(name).maxLength(), kNumberRecordLength) << name;
            EXPECT_EQ(pageOf(*form, name), page) << name;
        }
        EXPECT_EQ(pageOf(*form, buttonLabel(b)), page) << b;
    }
    // A one-digit number gets an extra space, so 7 and 99 give captions of the same width.
    EXPECT_EQ(form->label(buttonLabel(7)).caption(), "Button  7");
    EXPECT_EQ(form->label(buttonLabel(99)).caption(), "Button 99");
    // Heading pages are counted from 0, unlike buttons, which are counted from 1.
    for (int g = 0; g < kButtonPageCount; ++g) {
        EXPECT_EQ(form->label(firstHeadingLabel(g)).caption(), "Day / Group1");
        EXPECT_EQ(form->label(secondHeadingLabel(g)).caption(), "Night / Group2");
        EXPECT_EQ(pageOf(*form, secondHeadingLabel(g)), buttonPageName(g));
    }
}

TEST_F(ParameterPages, NamedControlsWithoutAParameterAreInPlace) {
    struct Named {
        const char* name;
        form::Kind kind;
        const char* page;
        const char* caption;
    };
    // In this table an empty caption means the control must have no caption at all, not that its
    // caption goes unchecked.
    const Named named[] = {
        {"GroupBox5", form::Kind::GroupBox, "TabSheet1", "44 Password"},
        {"GroupBox6", form::Kind::GroupBox, "TabSheet2", "Hang up from phone"},
        {"Memo1", form::Kind::Memo, "TabSheet4", ""},
        {"Label249", form::Kind::Label, "TabSheet4", "sec"},
        {"GroupBox16", form::Kind::GroupBox, "TabSheet7", ""},
        {"GroupBox18", form::Kind::GroupBox, "TabSheet6", "321 Day + Night mode"},
        {"GroupBox173", form::Kind::GroupBox, "TabSheet6", "1 impuls"},
        {"GroupBox172", form::Kind::GroupBox, "TabSheet6", "2 impulses"},
        {"GroupBox22", form::Kind::GroupBox, "TabSheet8", "342 Night mode"},
        {"GroupBox203", form::Kind::GroupBox, "TabSheet8", "2 impulses"},
        {"GroupBox31", form::Kind::GroupBox, "TabSheet26", " Commands for 1 impulse "},
        {"GroupBox24", form::Kind::GroupBox, "TabSheet9", "Tone detector"},
        {"GroupBox27", form::Kind::GroupBox, "TabSheet11", "Audio handsfree circuit settings"},
        {"GroupBox28", form::Kind::GroupBox, "TabSheet12", "Automatic switch Day - Night"},
        {"Button1", form::Kind::Button, "TabSheet12", "Set time from PC"},
        {"Label107", form::Kind::Label, "TabSheet12", "Starting day"},
        {"Label106", form::Kind::Label, "TabSheet12", "Starting night"},
        {"GroupBox30", form::Kind::GroupBox, "TabSheet13", "System settins"},
        {"Memo2", form::Kind::Memo, "TabSheet14", ""},
        {"Image3", form::Kind::Image, "TabSheet25", ""},
        {"Label254", form::Kind::Label, "TabSheet25", ""},
    };
    for (const Named& n : named) {
        const form::Control* c = form->find(n.name);
        // ASSERT ends the test on a missing name, so c is never dereferenced as null below.
        ASSERT_NE(c, nullptr) << n.name;
        EXPECT_EQ(c->kind(), n.kind) << n.name;
        EXPECT_EQ(pageOf(*form, n.name), n.page) << n.name;
        EXPECT_EQ(c->caption(), n.caption) << n.name;
    }
    EXPECT_TRUE(testing::isInside(*form, "GroupBox174", "GroupBox18"));
    EXPECT_TRUE(testing::isInside(*form, "GroupBox205", "GroupBox22"));
    EXPECT_TRUE(testing::isInside(*form, "Edit63", "GroupBox28"));
    EXPECT_FALSE(form->find("Label254")->visible());
    EXPECT_FALSE(form->radio("RadioButton34").enabled());
    // The list starts with an empty entry, followed by the four model names.
    EXPECT_EQ(form->combo("ComboBox16").items(), (std::vector<std::string>{"", "Ostil S", "Ostil R", "Ostil 4070", "Ostil Zemi"}));
    EXPECT_EQ(form->radio("RadioButton17").hint(), "Only for version firmware > V1.6");
    EXPECT_TRUE(form->edit("Memo2").readOnly());
}

// The view forms a row from a label and its buddy, which must be a sibling that follows it.
TEST_F(ParameterPages, EveryBuddyIsTheNextSibling) {
    for (const form::Control* c : form->controls()) {
        if (c->buddy().empty()) continue;
        // The check relies on sibling order, because the buddy must be the element right after its
        // label.
        const auto siblings = form->children(c->parent());
        auto it = std::find(siblings.begin(), siblings.end(), c);
        // A label that comes last among its siblings has nothing after it, so the test fails here
        // before it + 1 would be dereferenced.
        ASSERT_NE(it + 1, siblings.end()) << c->name();
        EXPECT_EQ((*(it + 1))->name(), c->buddy()) << c->name();
    }
}

TEST_F(ParameterPages, ChecksOneButtonPerGroup) {
    // The group is chosen by name and the button by index, so index 3 of Cmod must check
    // RadioButton16.
    form->checkIndex("Cmod", 3);
    EXPECT_TRUE(form->radio("RadioButton16").checked());
    form->checkIndex("Mor2", 4);
    EXPECT_TRUE(form->radio("RadioButton28").checked());
    // Only the newly chosen button stays checked, and RadioButton18 must be off after index 4 of
    // Mor2 is set.
    EXPECT_FALSE(form->radio("RadioButton18").checked());
    // A result of -1 means no button in Mor1 is checked, so setting the other groups must not have
    // touched it.
    EXPECT_EQ(form->checkedIndex("Mor1"), -1);
}

TEST(ParameterPagesMissingPage, IsReportedNotCrashed) {
    // This form holds only a page control and none of the TabSheet pages that the pages are added
    // to.
    form::Form f("Form1");
    f.add<form::PageControl>("PageControl1", "");
    EXPECT_THROW(addParameterPages(f), std::out_of_range);
    // A count of 1 shows that no control was added before the exception was thrown.
    EXPECT_EQ(f.controls().size(), 1u);
}

}  // namespace
}  // namespace ostil::mainwindow
