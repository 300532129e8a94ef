#pragma once
// A main-window form holding just the page control and its 26 empty pages, the way
// the window builder leaves them for the parameter pages.
#include "form/form.h"

#include <memory>
#include <string>

namespace ostil::testing {

inline std::unique_ptr<form::Form> formWithEmptyPages() {
    auto f = std::make_unique<form::Form>("Form1");
    f->add<form::PageControl>("PageControl1", "");
    for (int i = 1; i <= 26; ++i) f->add<form::Page>("TabSheet" + std::to_string(i), "PageControl1");
    return f;
}

// The page a control sits on, through its group boxes and panels; empty when none.
inline std::string pageOf(const form::Form& f, const std::string& name) {
    for (const form::Control* c = f.find(name); c; c = f.find(c->parent()))
        if (c->kind() == form::Kind::Page) return c->name();
    return {};
}

// Whether `ancestor` holds `name`, directly or further up.
inline bool isInside(const form::Form& f, const std::string& name, const std::string& ancestor) {
    const form::Control* c = f.find(name);
    for (c = c ? f.find(c->parent()) : nullptr; c; c = f.find(c->parent()))
        if (c->name() == ancestor) return true;
    return false;
}

}  // namespace ostil::testing
