// The editor's dialog commands: page setup, export and the template library.
// Modal dialogs run through shellhooks::runDialog and messages through the
// prompt service, so tests can answer both.
#include "layout_exporter.h"
#include "layout_page_view.h"
#include "layout_properties_panel.h"
#include "layout_template_library.h"
#include "number_spin_box.h"
#include "print_layout_editor.h"
#include "prompt_service.h"
#include "save_path.h"
#include "shell_hooks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace printlayout {

namespace {

// Pairs a translated text with an untranslated value. The dialogs read currentData, so their logic
// does not depend on the language. The box has no parent yet; it gets one when the form layout of
// a dialog takes it in. The object name lets a test find it.
QComboBox* namedCombo(const char* name, std::initializer_list<std::pair<QString, QVariant>> items)
{
    auto* box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    for (const auto& [text, value] : items)
        box->addItem(text, value);
    return box;
}

// The range must be set before the value: a spin box starts with a maximum of 99.99 and would cut
// a width of 420 down to that. A value outside lo to hi is moved to the nearer limit, and one
// decimal is kept, so 12.34 is shown and read back as 12.3.
QDoubleSpinBox* millimetres(const char* name, double lo, double hi, double value)
{
    auto* box = new NumberSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setRange(lo, hi);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" mm"));
    box->setValue(value);
    return box;
}

void selectData(QComboBox* box, const QVariant& value)
{
    // findData returns -1 for a value the box does not offer; the first entry is chosen then, so
    // that currentData always has something to return.
    const int at = box->findData(value);
    box->setCurrentIndex(at >= 0 ? at : 0);
}

// Local time to the second, written without a zone offset.
QString isoNow() { return QDateTime::currentDateTime().toString(Qt::ISODate); }

} // namespace

// ---------------------------------------------------------------- page setup

void PrintLayoutEditor::pageSetup()
{
    LayoutPage* page = layout ? currentPage() : nullptr;
    if (!page)
        return;
    // Used only to fill the widgets. Nothing is written to the page until the dialog has been
    // accepted and the shot range has passed the check, so cancelling leaves the layout and the
    // undo history untouched.
    const PageSetup& setup = page->page;
    // The dialog lives on the stack and owns the widgets that the form takes in; they are freed
    // when this function returns, by whichever path.
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Page setup"));
    auto* form = new QFormLayout(&dialog);
    auto* kind = namedCombo("pageKind", {{tr("Normal"), 0}, {tr("Traces — one shot per page"), 1}});
    // The kind is stored as a number: 1 is the page printed once per shot, which the checks on
    // currentData below rely on.
    selectData(kind, page->kind);
    auto* limit = new QCheckBox(tr("Limit shots"));
    limit->setObjectName(QStringLiteral("limitShots"));
    limit->setChecked(page->shotRangeOn);
    auto shotBox = [](const char* name, int value) {
        auto* box = new QSpinBox;
        box->setObjectName(QLatin1String(name));
        box->setRange(1, 100000);
        box->setValue(value);
        return box;
    };
    auto* first = shotBox("firstShot", page->shotFrom);
    auto* last = shotBox("lastShot", page->shotTo);
    auto* paper = namedCombo("paper", {{QStringLiteral("A4"), PaperA4},
                                       {QStringLiteral("A3"), PaperA3},
                                       {QStringLiteral("A2"), PaperA2},
                                       {QStringLiteral("A1"), PaperA1},
                                       {QStringLiteral("A0"), PaperA0},
                                       {tr("Letter"), PaperLetter},
                                       {tr("Custom"), PaperCustom}});
    selectData(paper, setup.paperSize);
    auto* orientation = namedCombo("orientation", {{tr("Landscape"), 1}, {tr("Portrait"), 0}});
    selectData(orientation, setup.orientation);
    auto* width = millimetres("customWidth", 50, 3000, setup.customWidth);
    auto* height = millimetres("customHeight", 50, 3000, setup.customHeight);
    auto* left = millimetres("marginLeft", 0, 100, setup.marginLeft);
    auto* top = millimetres("marginTop", 0, 100, setup.marginTop);
    auto* right = millimetres("marginRight", 0, 100, setup.marginRight);
    auto* bottom = millimetres("marginBottom", 0, 100, setup.marginBottom);
    auto* background = new ColorButton;
    background->setObjectName(QStringLiteral("background"));
    background->setColor(toQColor(setup.background));
    form->addRow(tr("Page type"), kind);
    form->addRow(limit);
    form->addRow(tr("First shot"), first);
    form->addRow(tr("Last shot"), last);
    form->addRow(tr("Paper"), paper);
    form->addRow(tr("Orientation"), orientation);
    form->addRow(tr("Custom width"), width);
    form->addRow(tr("Custom height"), height);
    form->addRow(tr("Left margin"), left);
    form->addRow(tr("Top margin"), top);
    form->addRow(tr("Right margin"), right);
    form->addRow(tr("Bottom margin"), bottom);
    form->addRow(tr("Background"), background);

    // Repeated elements of the other pages, each with its "shown here" box.
    std::vector<std::pair<std::string, QCheckBox*>> repeats;
    QGroupBox* repeatGroup = nullptr;
    for (const LayoutPage& other : layout->pages) {
        // Compared by address, since names need not be unique. The page's own repeated elements
        // are left out: they belong to it and are not hidden through this list.
        if (&other == page)
            continue;
        for (const LayoutElement& e : other.elements) {
            if (!e.repeatOnAllPages)
                continue;
            // Created with the first repeated element found, so a layout without repeats on other
            // pages shows no empty group.
            if (!repeatGroup) {
                repeatGroup = new QGroupBox(tr("Repeated elements shown on this page"));
                repeatGroup->setObjectName(QStringLiteral("repeats"));
                repeatGroup->setLayout(new QVBoxLayout);
                form->addRow(repeatGroup);
            }
            const QString id = QString::fromStdString(e.id);
            auto* box = new QCheckBox(tr("%1 (%2)").arg(elementTypeName(e.type), id));
            box->setObjectName(id);
            // The page stores what is hidden while the box says what is shown, so the sense is
            // reversed: an id missing from the list gives a checked box.
            box->setChecked(std::find(page->suppressedRepeats.begin(), page->suppressedRepeats.end(), e.id)
                            == page->suppressedRepeats.end());
            repeatGroup->layout()->addWidget(box);
            // Keeps a copy of the id beside its box, so that writing back does not depend on the
            // element or on the box's text.
            repeats.emplace_back(e.id, box);
        }
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);

    // Captures the widget pointers by value. Custom paper uses the entered width and height, so
    // orientation is switched off for it; the shot boxes need both a traces page and the limit
    // switched on.
    auto enable = [=] {
        const bool custom = paper->currentData().toInt() == PaperCustom;
        const bool traces = kind->currentData().toInt() == 1;
        width->setEnabled(custom);
        height->setEnabled(custom);
        orientation->setEnabled(!custom);
        limit->setEnabled(traces);
        first->setEnabled(traces && limit->isChecked());
        last->setEnabled(traces && limit->isChecked());
    };
    // Called once by hand, because the signals connected below fire only on later changes and the
    // initial state would otherwise be wrong.
    enable();
    connect(paper, &QComboBox::currentIndexChanged, &dialog, enable);
    connect(kind, &QComboBox::currentIndexChanged, &dialog, enable);
    connect(limit, &QCheckBox::toggled, &dialog, enable);

    // A shot range in use that ends before it starts would print nothing: ask
    // again. A range that is not in use (its boxes are disabled) is kept as it is.
    for (;;) {
        if (shellhooks::runDialog(dialog) != QDialog::Accepted)
            return;
        const bool rangeInUse = kind->currentData().toInt() == 1 && limit->isChecked();
        // Equal values are accepted and mean a single shot. With 12 and 5 the warning appears and
        // the loop shows the same dialog object again, so the other entries made so far are still
        // there.
        if (!rangeInUse || first->value() <= last->value())
            break;
        prompts().warning(this, tr("Page setup"),
                          tr("The first shot (%1) comes after the last shot (%2).")
                              .arg(first->value())
                              .arg(last->value()));
    }

    pushUndo(false);
    // Fetches the page again after the dialog's event loop and the snapshot, so the writes below
    // do not rely on the pointer taken at the start.
    page = currentPage();
    page->kind = kind->currentData().toInt();
    page->shotRangeOn = limit->isChecked();
    page->shotFrom = first->value();
    page->shotTo = last->value();
    PageSetup& out = page->page;
    out.paperSize = paper->currentData().toInt();
    out.orientation = orientation->currentData().toInt();
    // The custom size boxes cannot show sizes below 50 mm; they only matter,
    // and are only stored, for custom paper.
    if (out.paperSize == PaperCustom) {
        out.customWidth = width->value();
        out.customHeight = height->value();
    }
    out.marginLeft = left->value();
    out.marginTop = top->value();
    out.marginRight = right->value();
    out.marginBottom = bottom->value();
    out.background = toRgba(background->color());
    auto& suppressed = page->suppressedRepeats;
    // Changes only the ids that had a box and whose state differs. Other ids in the list, such as
    // one of an element that is at present not repeated, stay hidden as before. An id that is
    // already listed is not added a second time.
    for (const auto& [id, box] : repeats) {
        const auto at = std::find(suppressed.begin(), suppressed.end(), id);
        if (box->isChecked() && at != suppressed.end())
            suppressed.erase(at);
        else if (!box->isChecked() && at == suppressed.end())
            suppressed.push_back(id);
    }
    refreshPageList();
    // The scene gets the new paper before it is rebuilt, the same order as in setCurrentPage. The
    // page is fitted afterwards because its size may have changed.
    if (pageScene)
        pageScene->setPageSetup(out);
    rebuildScene();
    zoomFitPage();
    markModified();
}

// ---------------------------------------------------------------- export

void PrintLayoutEditor::exportLayout()
{
    if (!layout)
        return;
    // Looks at every page, whatever scope is chosen later: one element anywhere is enough to open
    // the dialog, even if the current page is empty.
    const bool anyElement = std::any_of(layout->pages.begin(), layout->pages.end(),
                                        [](const LayoutPage& p) { return !p.elements.empty(); });
    if (!anyElement) {
        prompts().information(this, tr("Export"), tr("The layout is empty."));
        return;
    }
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Export layout"));
    auto* form = new QFormLayout(&dialog);
    auto* format = namedCombo("format", {{tr("PDF document"), QStringLiteral("pdf")},
                                         {tr("PNG image"), QStringLiteral("png")},
                                         {tr("SVG image"), QStringLiteral("svg")},
                                         {tr("Word document (.docx)"), QStringLiteral("docx")},
                                         {tr("OpenDocument Text (.odt)"), QStringLiteral("odt")}});
    auto* scope = namedCombo("scope", {{tr("Current page only"), 0}, {tr("All pages"), 1}});
    // Offers all pages when there is more than one. The index matches the order of the entries
    // above, so a new entry has to keep that order.
    scope->setCurrentIndex(layout->pages.size() > 1 ? 1 : 0);
    auto* resolution = namedCombo("resolution", {{QStringLiteral("150"), 150},
                                                 {QStringLiteral("300"), 300},
                                                 {QStringLiteral("600"), 600}});
    resolution->setCurrentIndex(1);
    auto* single = new QCheckBox(tr("Single multi-page PDF"));
    single->setObjectName(QStringLiteral("singlePdf"));
    single->setChecked(true);
    auto* help = new QLabel(
        tr("PNG/SVG and per-file PDF write one file per page; Word/OpenDocument keep text, shapes and pictures as "
           "native, editable objects (only tomography/traces/dromochrone/colorbar/legend/geometry/refraction "
           "content is rendered as a picture); \"traces\" pages produce one page per shot, and a spread-geometry "
           "table with page splitting enabled produces as many pages as needed to fit every row."));
    help->setWordWrap(true);
    help->setStyleSheet(QStringLiteral("color: gray; font-size: 10px;"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(tr("Format"), format);
    form->addRow(tr("Scope"), scope);
    form->addRow(tr("Resolution (DPI)"), resolution);
    form->addRow(single);
    form->addRow(help);
    form->addRow(buttons);
    // The single-file choice matters for PDF alone, and the resolution for the formats other than
    // SVG. A box that is switched off keeps its value, which is still read after the dialog.
    auto enable = [format, single, resolution] {
        const QString value = format->currentData().toString();
        single->setEnabled(value == QLatin1String("pdf"));
        resolution->setEnabled(value != QLatin1String("svg"));
    };
    enable();
    connect(format, &QComboBox::currentIndexChanged, &dialog, enable);
    if (shellhooks::runDialog(dialog) != QDialog::Accepted)
        return;

    // This key serves three purposes: it is passed to the exporter, picks the file filter and is
    // the file suffix. A new format therefore needs an entry in the box and a branch in the chain
    // below, whose last case stands for SVG.
    const QString value = format->currentData().toString();
    const bool allPages = scope->currentData().toInt() == 1;
    const double dpi = resolution->currentText().toDouble();
    const bool singleFile = single->isChecked();
    QString filter;
    if (value == QLatin1String("pdf"))
        filter = tr("PDF document (*.pdf)");
    else if (value == QLatin1String("png"))
        filter = tr("PNG image (*.png)");
    else if (value == QLatin1String("docx"))
        filter = tr("Word document (*.docx)");
    else if (value == QLatin1String("odt"))
        filter = tr("OpenDocument Text (*.odt)");
    else
        filter = tr("SVG image (*.svg)");
    const QString projectPath = renderer.context().projectPath;
    // A project without a path gives no folder to start from, so the file dialog gets an empty one
    // and chooses for itself.
    const QString startDir = projectPath.isEmpty() ? QString() : QFileInfo(projectPath).absolutePath();
    const QString chosen = prompts().getSaveFileName(this, tr("Export layout"), startDir, filter);
    if (chosen.isEmpty())
        return;
    QString path = chosen;
    // Compares the part after the last dot without regard to case. For PDF, "plan.PDF" stays as it
    // is, while "plan" becomes "plan.pdf" and "plan.v2" becomes "plan.v2.pdf", so that a dot in
    // the name does not count as a suffix.
    if (QFileInfo(path).suffix().toLower() != value)
        path += QLatin1Char('.') + value;
    // The file dialog has dealt with `chosen` only. If a suffix was added, `path` is a different
    // file which the user has not been asked about, hence both are passed on. A refusal ends the
    // export before anything is written.
    if (!mayReplaceSuffixedFile(this, chosen, path))
        return;

    // Turns the layout's pages into the list of pages to write. One layout page can give several
    // entries, for example one per shot, so its size and not the number of layout pages is what
    // the success message reports.
    const std::vector<ExportPage> pages =
        LayoutExporter::expandPages(*layout, renderer, allPages, currentPageIndex, dpi);
    QString error;
    QStringList notes;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok =
        LayoutExporter::exportAs(*layout, renderer, path, pages, value, dpi, singleFile, &error, &notes);
    // Restored before any message box opens, as the wait cursor would otherwise lie over it. Each
    // setOverrideCursor needs exactly one restore, so an early return must not come between the
    // two.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        prompts().critical(this, tr("Export"), tr("Export failed.") + QLatin1Char('\n') + error);
        return;
    }
    // The path is inserted last on purpose: a later arg call would also replace a "%1" that
    // happens to be part of the file name.
    showStatus(tr("Exported %1 page(s): %2").arg(pages.size()).arg(path), 6000);
    // Notes are shown after a successful export as well; on failure the function has already
    // returned with the error text alone.
    if (!notes.isEmpty())
        prompts().warning(this, tr("Export"), notes.join(QLatin1Char('\n')));
}

// ---------------------------------------------------------------- templates

void PrintLayoutEditor::saveAsTemplate()
{
    if (!layout)
        return;
    const QString proposed = layout->name.empty() ? tr("My layout") : QString::fromStdString(layout->name);
    bool ok = false;
    const QString answer = prompts().getText(this, tr("Save as template"), tr("Template name:"), proposed, &ok);
    // Trimmed before the test, so an answer of blanks counts as no name and ends the command like
    // a cancel.
    const QString name = answer.trimmed();
    if (!ok || name.isEmpty())
        return;
    // Works on a copy, so a template that cannot be saved leaves the open layout, its name and its
    // undo history as they were.
    PrintLayout renamed = *layout;
    renamed.name = name.toStdString();
    // The creation time is filled in once and then kept, while the time of modification is set on
    // every save.
    if (renamed.created.empty())
        renamed.created = isoNow().toStdString();
    renamed.modified = isoNow().toStdString();
    QString error;
    if (!LayoutTemplateLibrary::saveTemplate(renamed, name, &error)) {
        prompts().critical(this, tr("Templates"), tr("Unable to save the template.") + QLatin1Char('\n') + error);
        return;
    }
    // Renaming and re-dating the layout is an edit of the project like any other.
    pushUndo(false);
    // Taken from the saved copy instead of asking for the time again, so the layout and its
    // template carry the same stamps. The pages did not change and are not copied back.
    layout->name = renamed.name;
    layout->created = renamed.created;
    layout->modified = renamed.modified;
    markModified();
    showStatus(tr("Template \"%1\" saved in the library.").arg(name), 6000);
}

void PrintLayoutEditor::manageTemplates()
{
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Layout templates"));
    dialog.resize(460, 360);
    auto* column = new QVBoxLayout(&dialog);
    auto* list = new QListWidget;
    list->setObjectName(QStringLiteral("templates"));
    // clear() deletes the list's items, so the handlers keep template names, never item pointers,
    // across a refill. Reading the names afresh from the library also makes the list show what is
    // really there after an import or a removal.
    auto refill = [list] {
        list->clear();
        list->addItems(LayoutTemplateLibrary::templateNames());
    };
    refill();
    column->addWidget(list, 1);
    auto* row = new QHBoxLayout;
    // The buttons stand in the row in the order of the calls, with the stretch below between the
    // two pairs. They have no parent until the row is added to the dialog's column, which then
    // takes them over.
    auto button = [&row](const QString& text, const char* name) {
        auto* b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        row->addWidget(b);
        return b;
    };
    auto* apply = button(tr("Apply to current layout"), "apply");
    auto* remove = button(tr("Delete"), "delete");
    row->addStretch(1);
    auto* import = button(tr("Import..."), "import");
    auto* exportButton = button(tr("Export..."), "export");
    column->addLayout(row);
    auto* folder = new QLabel(tr("Library folder: %1").arg(LayoutTemplateLibrary::libraryFolder()));
    folder->setWordWrap(true);
    folder->setStyleSheet(QStringLiteral("color: gray; font-size: 10px;"));
    column->addWidget(folder);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    auto* close = new QPushButton(tr("Close"));
    closeRow->addWidget(close);
    column->addLayout(closeRow);
    // Closing rejects the dialog while applying a template accepts it, but the result is not
    // looked at: the handlers do their work while the dialog is open, so closing undoes nothing.
    connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
    const QString fileFilter = tr("Quovera layout (*%1)").arg(QLatin1String(LayoutTemplateLibrary::templateExtension));
    // Returns an empty name when no item is current. The handlers of apply, delete and export take
    // that as nothing to do and return.
    auto currentName = [list] { return list->currentItem() ? list->currentItem()->text() : QString(); };

    // The handlers capture local variables by reference. That holds because runDialog at the end
    // does not return before the dialog is finished; a dialog that outlived this function would
    // need captures by value.
    connect(apply, &QPushButton::clicked, &dialog, [&, this] {
        const QString name = currentName();
        if (name.isEmpty() || !layout)
            return;
        if (prompts().question(&dialog, tr("Apply template"),
                               tr("Replace the current layout with template \"%1\"?").arg(name) + QLatin1Char('\n')
                                   + tr("Data-linked elements will re-render on the current project's results."))
            != PromptService::Yes)
            return;
        // Loaded into a separate layout first. Confirmation and loading both come before the
        // snapshot, so refusing or a failed load leaves neither a changed layout nor an empty undo
        // step.
        PrintLayout loaded;
        QString error;
        if (!LayoutTemplateLibrary::loadTemplate(loaded, name, &error)) {
            prompts().critical(&dialog, tr("Templates"),
                               tr("Unable to load the template.") + QLatin1Char('\n') + error);
            return;
        }
        pushUndo(false);
        // The layout object belongs to the main window and is edited in place, so its fields are
        // replaced and the pointer stays. A field added to PrintLayout has to be added here too,
        // or the old layout's value would survive.
        layout->formatVersion = loaded.formatVersion;
        layout->name = loaded.name;
        layout->author = loaded.author;
        layout->created = loaded.created;
        layout->modified = loaded.modified;
        layout->pages = std::move(loaded.pages);
        // Needed at once, because the scene, page list and panel still show the pages that were
        // just replaced.
        rebuildAll();
        markModified();
        dialog.accept();
    });
    connect(remove, &QPushButton::clicked, &dialog, [&] {
        const QString name = currentName();
        if (name.isEmpty())
            return;
        if (prompts().question(&dialog, tr("Delete template"), tr("Delete template \"%1\"?").arg(name))
            != PromptService::Yes)
            return;
        // Concerns the library alone: the open layout is not touched, and undo does not bring the
        // template back. The refill then shows whether the name is gone.
        LayoutTemplateLibrary::removeTemplate(name);
        refill();
    });
    connect(import, &QPushButton::clicked, &dialog, [&] {
        const QString path = prompts().getOpenFileName(&dialog, tr("Import template"), QString(), fileFilter);
        if (path.isEmpty())
            return;
        PrintLayout loaded;
        QString error;
        // Reading the file as a layout first keeps one that cannot be parsed out of the library.
        // The open layout is not changed by an import.
        if (!LayoutTemplateLibrary::loadFromFile(loaded, path, &error)) {
            prompts().critical(&dialog, tr("Templates"), tr("Invalid layout file.") + QLatin1Char('\n') + error);
            return;
        }
        // The layout's own name goes first; a nameless one takes the file name up to its last dot,
        // so "plan.v2.ext" gives "plan.v2".
        const QString name =
            loaded.name.empty() ? QFileInfo(path).completeBaseName() : QString::fromStdString(loaded.name);
        if (!LayoutTemplateLibrary::saveTemplate(loaded, name, &error))
            prompts().critical(&dialog, tr("Templates"),
                               tr("Unable to save the template.") + QLatin1Char('\n') + error);
        // Runs after a failed save too, which does no harm: the list is simply read again and
        // shows the library as it stands.
        refill();
    });
    connect(exportButton, &QPushButton::clicked, &dialog, [&] {
        const QString name = currentName();
        if (name.isEmpty())
            return;
        // Proposes the template's name with the library's extension. The path is used as the user
        // confirms it; unlike the layout export, no suffix is added afterwards.
        const QString path = prompts().getSaveFileName(
            &dialog, tr("Export template"), name + QLatin1String(LayoutTemplateLibrary::templateExtension),
            fileFilter);
        if (path.isEmpty())
            return;
        // The library writes a new file next to the target and renames it over
        // the old one, so a failed copy leaves an existing file as it was.
        QString error;
        if (!LayoutTemplateLibrary::exportTemplate(name, path, &error))
            prompts().critical(&dialog, tr("Templates"),
                               tr("Unable to write %1").arg(path) + QLatin1Char('\n') + error);
    });
    // Blocks until the dialog closes, which keeps the locals used by the handlers alive for as
    // long as a button can be pressed.
    shellhooks::runDialog(dialog);
}

} // namespace printlayout
