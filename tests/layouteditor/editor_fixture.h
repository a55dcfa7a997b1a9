#pragma once
// A print layout editor on a layout of its own, with a clock the test moves.

#include "layout_element_item.h"
#include "layout_page_view.h"
#include "print_layout_editor.h"

#include <QGraphicsScene>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace editortest {

inline printlayout::LayoutElement makeElement(int type, const std::string& id, double x, double y, double w,
                                              double h)
{
    printlayout::LayoutElement e;
    e.type = type;
    e.id = id;
    e.x = x;
    e.y = y;
    e.w = w;
    e.h = h;
    return e;
}

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor = std::make_unique<printlayout::PrintLayoutEditor>();
        editor->setClock([this] { return now; });
    }

    // Binds the editor to `layout` (after the test filled it).
    void bind() { editor->setLayout(&layout); }

    printlayout::LayoutElementItem* item(const std::string& id) const
    {
        return editor->itemForId(QString::fromStdString(id));
    }
    void select(std::initializer_list<const char*> ids)
    {
        editor->scene()->clearSelection();
        for (const char* id : ids) {
            auto* it = item(id);
            ASSERT_NE(it, nullptr) << id;
            it->setSelected(true);
        }
    }
    // Two pages: a logo repeated on all pages on the first, a text on the
    // second, which is shown.
    void bindOnPageWithRepeatedLogo()
    {
        layout.pages.resize(2);
        auto logo = makeElement(printlayout::ElementShape, "shape-1", 5, 5, 20, 20);
        logo.repeatOnAllPages = true;
        layout.pages[0].elements.push_back(logo);
        layout.pages[1].elements.push_back(makeElement(printlayout::ElementText, "text-1", 30, 30, 50, 10));
        bind();
        editor->setCurrentPage(1);
    }
    printlayout::LayoutElement* find(const std::string& id)
    {
        for (auto& page : layout.pages)
            for (auto& e : page.elements)
                if (e.id == id)
                    return &e;
        return nullptr;
    }

    printlayout::PrintLayout layout;
    std::unique_ptr<printlayout::PrintLayoutEditor> editor;
    std::int64_t now = 1'000'000;
};

} // namespace editortest
