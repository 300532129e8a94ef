#include "gui/menu_mnemonics.h"

#include <QAction>
#include <QWidget>

#include <set>
#include <vector>

namespace ostil::gui {
namespace {

// The letter after a single "&" ("&&" is a shown "&"); a null QChar when there is none.
QChar markedLetter(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

QString withoutMark(QString text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '&') {
            if (text[i + 1] == '&') ++i;
            else {
                text.remove(i, 1);
                break;
            }
        }
    return text;
}

// The caption with "&" before its first free letter; unchanged when none is free.
QString marked(const QString& text, std::set<QChar>& taken) {
    for (bool wordStartsOnly : {true, false})
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (!c.isLetter() || taken.count(c.toLower())) continue;
            if (wordStartsOnly && i > 0 && text[i - 1].isLetterOrNumber()) continue;
            taken.insert(c.toLower());
            return QString(text).insert(i, '&');
        }
    return text;
}

}  // namespace

void giveMnemonics(QWidget* menu) {
    std::set<QChar> taken;
    std::vector<QAction*> unmarked;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || a->text().trimmed().isEmpty()) continue;
        const QChar letter = markedLetter(a->text());
        if (!letter.isNull() && !taken.count(letter)) taken.insert(letter);
        else unmarked.push_back(a);
    }
    for (QAction* a : unmarked) {
        const QString plain = withoutMark(a->text());
        if (plain.contains('&')) continue;  // a shown "&": left as written
        a->setText(marked(plain, taken));
    }
}

}  // namespace ostil::gui
