// The editor's properties panel: Geometry and Style of every element and one
// group per element kind.
#include "layout_properties_panel.h"

#include "number_spin_box.h"
#include "prompt_service.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace printlayout {

// ---------------------------------------------------------------- ColorButton

ColorButton::ColorButton(QWidget* parent) : QToolButton(parent)
{
    setMinimumWidth(48);
    // Draws the first swatch, so the button shows its starting colour before any element is
    // loaded.
    setColor(current);
    connect(this, &QToolButton::clicked, this, &ColorButton::choose);
}

// Emits nothing, so loading an element through it can't write the colour back; colorChanged comes
// from choose() alone.
void ColorButton::setColor(const QColor& c)
{
    current = c;
    QPixmap swatch(28, 14);
    swatch.fill(c);
    setIcon(QIcon(swatch));
    setIconSize(swatch.size());
}

void ColorButton::choose()
{
    // Layout colours may be translucent (fills over the section, faint frames).
    const QColor chosen = prompts().getColor(this, current, tr("Choose color"), PromptService::ColorAlpha::Shown);
    // An invalid colour means the dialog was cancelled, and the old one stays.
    if (!chosen.isValid())
        return;
    // The button is brought up to date before the signal, so a receiver that looks at it finds the
    // new colour.
    setColor(chosen);
    emit colorChanged(chosen);
}

// Together with toRgba this carries all four channels across, alpha included, so translucent
// colours survive a load and a later edit.
QColor toQColor(const RgbaColor& c) { return QColor(c.r, c.g, c.b, c.a); }

RgbaColor toRgba(const QColor& c) { return {c.red(), c.green(), c.blue(), c.alpha()}; }

namespace {
QString tooLargeImageText()
{
    // The text is taken from the limit itself, so message and check can't drift apart. A free
    // function has no tr() of its own and borrows the panel's translation context.
    return LayoutPropertiesPanel::tr("The image is larger than %1 MB and cannot be embedded.")
        .arg(maxEmbeddedImageBytes / (1024 * 1024));
}
} // namespace

// Decodes the bytes to prove that they are an image and to get the size, but stores the file's own
// bytes as base64, without encoding the picture again. The element is touched only after both
// checks have passed; `error` and `pixelSize` may be null.
bool embedImage(LayoutElement& element, const QByteArray& bytes, const QString& fileName, QString* error,
                QSize* pixelSize)
{
    // Returns false so that a failing check can report its text and leave the function in one
    // statement.
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (bytes.size() > maxEmbeddedImageBytes)
        return fail(tooLargeImageText());
    QBuffer buffer;
    // The data must be set before open(): a QBuffer that is already open ignores setData().
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // No format is given, so the reader finds it from the bytes and not from the file name.
    QImageReader reader(&buffer);
    const QImage picture = reader.read();
    if (picture.isNull())
        return fail(LayoutPropertiesPanel::tr("\"%1\" is not an image that can be read.")
                        .arg(QFileInfo(fileName).fileName()));
    element.image.base64 = bytes.toBase64().toStdString();
    // The format comes from the name's ending alone: \"logo.png\" gives \"PNG\", and a name
    // without an ending gives an empty text.
    element.image.format = QFileInfo(fileName).suffix().toUpper().toStdString();
    if (pixelSize)
        *pixelSize = picture.size();
    return true;
}

// ---------------------------------------------------------------- bindings

namespace {

// Returns a reference to one field of whichever element is passed in, so a single accessor serves
// both for writing from the widget and for loading into it. No element is tied to it.
template <class T>
using Ref = std::function<T&(LayoutElement&)>;

// The label has no parent here; the layout it is added to gives it one. `description` picks the
// slightly larger type used for explanations.
QLabel* hint(const QString& text, bool description)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(description ? QStringLiteral("color: gray; font-size: 11px;")
                                     : QStringLiteral("color: gray; font-size: 10px;"));
    return label;
}

QDoubleSpinBox* doubleBox(double lo, double hi, int decimals, const QString& suffix, double step = 1.0)
{
    auto* box = new NumberSpinBox;
    box->setRange(lo, hi);
    box->setDecimals(decimals);
    box->setSingleStep(step);
    box->setSuffix(suffix);
    return box;
}

QSpinBox* intBox(int lo, int hi, const QString& suffix = QString())
{
    auto* box = new QSpinBox;
    box->setRange(lo, hi);
    box->setSuffix(suffix);
    return box;
}

// Each entry carries its stored number as item data, and the bindings read that data. Entries may
// thus be reordered or renamed without changing saved elements, but a changed number alters their
// meaning.
QComboBox* comboOf(std::initializer_list<std::pair<QString, int>> items)
{
    auto* box = new QComboBox;
    for (const auto& [text, value] : items)
        box->addItem(text, value);
    return box;
}

QString placeholderNote()
{
    // Only the heading is translated; the placeholder names are literal text and must stay as they
    // are in any language.
    return LayoutPropertiesPanel::tr("Placeholders:") + QLatin1Char('\n')
           + QStringLiteral("${project.title}  ${project.file}  ${date}  ${time}\n"
                            "${author}  ${layout.name}  ${profile.rmse}  ${units}");
}

} // namespace

// Connects widgets to single fields of the element: the widget's change writes
// its field alone, and loading shows the field in the widget.
class FieldBinder {
public:
    using Write = std::function<void(LayoutElement&)>;
    using Load = std::function<void(const LayoutElement&)>;
    // `edit` performs a write on the shown element and `load` registers a loader for one page.
    // `content` is fixed for the whole binder and goes with each write, ending up as the argument
    // of elementEdited.
    FieldBinder(std::function<void(bool, const Write&)> edit, std::function<void(Load)> load, bool content)
        : edit(std::move(edit)), load(std::move(load)), content(content)
    {
    }

    // setValue during a load raises valueChanged too, but the panel's edit() drops writes while it
    // is updating. So a field of 12.34 shown as 12.3 keeps its exact value until the user changes
    // the box.
    void number(QDoubleSpinBox* box, Ref<double> field)
    {
        QObject::connect(box, &QDoubleSpinBox::valueChanged, box,
                         [w = writer(), field](double v) { w([&](LayoutElement& e) { field(e) = v; }); });
        // Loaders get a const element while the accessor takes a mutable one; the cast is used for
        // reading only, here and in the other bindings.
        load([box, field](const LayoutElement& e) { box->setValue(field(const_cast<LayoutElement&>(e))); });
    }
    // An integer box showing a double field times `scale`, rounded half away from zero.
    void scaled(QSpinBox* box, Ref<double> field, double scale)
    {
        QObject::connect(box, &QSpinBox::valueChanged, box, [w = writer(), field, scale](int v) {
            // Dividing by a double keeps the fraction: 85 with a scale of 100 is stored as 0.85.
            w([&](LayoutElement& e) { field(e) = v / scale; });
        });
        load([box, field, scale](const LayoutElement& e) {
            // Rounding matters, since 0.29 * 100 comes out just under 29 and a plain cast would
            // show 28. With a scale of 1 a size of 10.5 shows as 11, while the field stays 10.5
            // until the box is changed.
            box->setValue(int(std::lround(field(const_cast<LayoutElement&>(e)) * scale)));
        });
    }
    // `offset` is added for display and taken off again when writing: with an offset of 1, index 0
    // shows as 1, and typing 3 stores 2.
    void integer(QSpinBox* box, Ref<int> field, int offset = 0)
    {
        QObject::connect(box, &QSpinBox::valueChanged, box, [w = writer(), field, offset](int v) {
            w([&](LayoutElement& e) { field(e) = v - offset; });
        });
        load([box, field, offset](const LayoutElement& e) {
            box->setValue(field(const_cast<LayoutElement&>(e)) + offset);
        });
    }
    void flag(QCheckBox* box, Ref<bool> field)
    {
        // toggled is also raised by setChecked, so this binding too relies on edit() ignoring
        // writes during a load.
        QObject::connect(box, &QCheckBox::toggled, box,
                         [w = writer(), field](bool on) { w([&](LayoutElement& e) { field(e) = on; }); });
        load([box, field](const LayoutElement& e) { box->setChecked(field(const_cast<LayoutElement&>(e))); });
    }
    // `fallback` is the position of an entry, not its stored number. It is shown for a value that
    // the list lacks, and the element keeps that value until the user picks another entry.
    void choice(QComboBox* box, Ref<int> field, int fallback = 0)
    {
        // The value is read from the box when the signal arrives; the index that the signal
        // carries isn't a stored value.
        QObject::connect(box, &QComboBox::currentIndexChanged, box, [w = writer(), box, field] {
            w([&](LayoutElement& e) { field(e) = box->currentData().toInt(); });
        });
        load([box, field, fallback](const LayoutElement& e) {
            const int at = box->findData(field(const_cast<LayoutElement&>(e)));
            box->setCurrentIndex(at >= 0 ? at : fallback);
        });
    }
    void textChoice(QComboBox* box, Ref<std::string> field)
    {
        QObject::connect(box, &QComboBox::currentIndexChanged, box, [w = writer(), box, field] {
            w([&](LayoutElement& e) { field(e) = box->currentData().toString().toStdString(); });
        });
        load([box, field](const LayoutElement& e) {
            const int at = box->findData(QString::fromStdString(field(const_cast<LayoutElement&>(e))));
            // A name that isn't in the list shows the first entry, without changing the field.
            box->setCurrentIndex(at >= 0 ? at : 0);
        });
    }
    void font(QFontComboBox* box, Ref<std::string> field)
    {
        QObject::connect(box, &QFontComboBox::currentFontChanged, box, [w = writer(), field](const QFont& f) {
            // Only the family name is stored; size, bold and italic have fields and widgets of
            // their own.
            w([&](LayoutElement& e) { field(e) = f.family().toStdString(); });
        });
        load([box, field](const LayoutElement& e) {
            box->setCurrentFont(QFont(QString::fromStdString(field(const_cast<LayoutElement&>(e)))));
        });
    }
    void color(ColorButton* button, Ref<RgbaColor> field)
    {
        // colorChanged is emitted after a choice in the dialog and not by setColor, so the load
        // below raises no signal.
        QObject::connect(button, &ColorButton::colorChanged, button, [w = writer(), field](const QColor& c) {
            w([&](LayoutElement& e) { field(e) = toRgba(c); });
        });
        load([button, field](const LayoutElement& e) {
            button->setColor(toQColor(field(const_cast<LayoutElement&>(e))));
        });
    }
    // A line edit writes on the user's edits only.
    void line(QLineEdit* edit_, Ref<std::string> field)
    {
        QObject::connect(edit_, &QLineEdit::textEdited, edit_, [w = writer(), field](const QString& t) {
            w([&](LayoutElement& e) { field(e) = t.toStdString(); });
        });
        load([edit_, field](const LayoutElement& e) {
            edit_->setText(QString::fromStdString(field(const_cast<LayoutElement&>(e))));
        });
    }
    void plain(QPlainTextEdit* editor, Ref<std::string> field)
    {
        // QPlainTextEdit has no signal for user edits alone. setPlainText raises textChanged as
        // well, and edit() drops that one because the panel is updating at the time.
        QObject::connect(editor, &QPlainTextEdit::textChanged, editor, [w = writer(), editor, field] {
            const std::string text = editor->toPlainText().toStdString();
            // `text` can be captured by reference because edit() runs the write before it returns.
            w([&](LayoutElement& e) { field(e) = text; });
        });
        load([editor, field](const LayoutElement& e) {
            editor->setPlainText(QString::fromStdString(field(const_cast<LayoutElement&>(e))));
        });
    }

private:
    // The write step of the connections; it outlives the binder.
    std::function<void(const Write&)> writer() const
    {
        // Copies both members instead of capturing `this`: binders are locals or temporaries of
        // the build methods, while the connections fire long after those have returned.
        return [edit = edit, content = content](const Write& write) { edit(content, write); };
    }

    std::function<void(bool, const Write&)> edit;
    std::function<void(Load)> load;
    bool content;
};

// FIELD(double, style.opacity) yields an accessor for e.style.opacity. The explicit T& is needed,
// as a lambda would otherwise return a copy and writes would be lost. T must be the member's exact
// type.
#define FIELD(T, member) Ref<T>([](LayoutElement& e) -> T& { return e.member; })

// ---------------------------------------------------------------- panel

LayoutPropertiesPanel::LayoutPropertiesPanel(QWidget* parent) : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The body then takes the panel's width and scrolls only where its content needs more room.
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(8);
    summary = new QLabel;
    summary->setStyleSheet(QStringLiteral("font-weight: bold;"));
    summary->setWordWrap(true);
    column->addWidget(summary);
    column->addWidget(buildGeometryGroup());
    column->addWidget(buildStyleGroup());
    // Must exist before the two build calls below, which add their groups to it.
    pages = new QStackedWidget;
    // Page 0 is empty; it is shown when nothing is selected or the element type is unknown.
    pages->addWidget(new QWidget);
    // These two calls must stay in this order: the position of a page in the stack is the number
    // used by its loaders and by pageOfType, 1 to 4 here and 5 to 12 in the next call.
    buildDataPages();
    buildContentPages();
    column->addWidget(pages);
    column->addStretch(1);
    scroll->setWidget(body);
    // Comes last because loading reaches for the summary, the page stack and all child widgets. It
    // leaves the panel disabled until an element is set.
    setElement(nullptr, QString());
}

LayoutPropertiesPanel::~LayoutPropertiesPanel() = default;

// A page of -1 makes the loader run for any element, another number only for elements shown on
// that page. Loaders run in the order in which they were registered.
void LayoutPropertiesPanel::onLoad(int page, Load load) { loaders.emplace_back(page, std::move(load)); }

// The page number is simply the next free position, so adding a group in the middle shifts the
// pages after it away from their loaders.
void LayoutPropertiesPanel::addPage(QWidget* group) { pages->addWidget(group); }

// The way by which the panel's widgets change an element. It announces the change, writes, sets
// which controls are enabled and then reports it, so a receiver of the first signal still sees the
// old values. `contentChanged` is passed on unread.
void LayoutPropertiesPanel::edit(bool contentChanged, const Write& write)
{
    // Filling the widgets raises the same signals as the user does; without this test a load would
    // write the values back and report edits that nobody made.
    if (updating)
        return;
    LayoutElement* e = shownElement();
    if (!e)
        return;
    emit elementAboutToChange();
    // The receiver of the first signal may have copied the layout; look again.
    e = shownElement();
    // The element may also have gone while the signal was handled.
    if (!e)
        return;
    write(*e);
    // Before the second signal, so that controls which depend on the changed one are already right
    // when receivers run.
    updateEnabling();
    emit elementEdited(contentChanged);
}

QWidget* LayoutPropertiesPanel::buildGeometryGroup()
{
    auto* group = new QGroupBox(tr("Geometry"));
    auto* form = new QFormLayout(group);
    // This group belongs to every element kind, so its loaders run whichever page is shown.
    const int page = -1;
    // The last argument is false, so edits from this group are reported as leaving the element's
    // content unchanged.
    FieldBinder bind([this](bool c, const Write& w) { edit(c, w); },
                     [this, page](Load l) { onLoad(page, std::move(l)); }, false);
    auto mm = [](double lo) {
        auto* box = doubleBox(lo, 3000, 1, QStringLiteral(" mm"));
        return box;
    };
    // Positions may be negative down to -500, while the sizes below start at 5 mm, so the boxes
    // can't produce an empty or inverted element.
    auto* x = mm(-500);
    auto* y = mm(-500);
    auto* w = mm(5);
    auto* h = mm(5);
    auto* rotation = doubleBox(-360, 360, 1, QStringLiteral(" °"));
    auto* z = intBox(-100, 100);
    auto* visible = new QCheckBox(tr("Visible"));
    auto* repeat = new QCheckBox(tr("Repeat on every page"));
    repeat->setToolTip(tr("Also show this element on every other page of the layout (title block, logo, "
                          "running title, ...). Any page can hide it individually from Page setup."));
    // refreshGeometry finds the X, Y, width and height boxes by these names. A renamed box would
    // be passed over there without any message.
    x->setObjectName(QStringLiteral("x"));
    y->setObjectName(QStringLiteral("y"));
    w->setObjectName(QStringLiteral("width"));
    h->setObjectName(QStringLiteral("height"));
    rotation->setObjectName(QStringLiteral("rotation"));
    z->setObjectName(QStringLiteral("z"));
    visible->setObjectName(QStringLiteral("visible"));
    repeat->setObjectName(QStringLiteral("repeat"));
    bind.number(x, FIELD(double, x));
    bind.number(y, FIELD(double, y));
    bind.number(w, FIELD(double, w));
    bind.number(h, FIELD(double, h));
    bind.number(rotation, FIELD(double, rotation));
    // The Z order is bound without an offset, so the number shown is the one stored.
    bind.integer(z, FIELD(int, z));
    bind.flag(visible, FIELD(bool, visible));
    bind.flag(repeat, FIELD(bool, repeatOnAllPages));
    form->addRow(tr("X"), x);
    form->addRow(tr("Y"), y);
    form->addRow(tr("Width"), w);
    form->addRow(tr("Height"), h);
    form->addRow(tr("Rotation"), rotation);
    form->addRow(tr("Z order"), z);
    form->addRow(QString(), visible);
    form->addRow(QString(), repeat);
    return group;
}

QWidget* LayoutPropertiesPanel::buildStyleGroup()
{
    auto* group = new QGroupBox(tr("Style"));
    auto* form = new QFormLayout(group);
    // Like the geometry group, this one loads for every element (-1) and reports its edits as no
    // change of content.
    FieldBinder bind([this](bool c, const Write& w) { edit(c, w); },
                     [this](Load l) { onLoad(-1, std::move(l)); }, false);
    auto* border = new QCheckBox(tr("Border"));
    auto* borderColor = new ColorButton;
    auto* borderWidth = doubleBox(0.1, 10, 1, QStringLiteral(" pt"), 0.1);
    auto* background = new QCheckBox(tr("Background"));
    auto* backgroundColor = new ColorButton;
    // Starts at 10 %, so an element can't be faded out completely from here.
    auto* opacity = intBox(10, 100, QStringLiteral(" %"));
    border->setObjectName(QStringLiteral("borderOn"));
    borderColor->setObjectName(QStringLiteral("borderColor"));
    borderWidth->setObjectName(QStringLiteral("borderWidth"));
    background->setObjectName(QStringLiteral("backgroundOn"));
    backgroundColor->setObjectName(QStringLiteral("backgroundColor"));
    opacity->setObjectName(QStringLiteral("opacity"));
    bind.flag(border, FIELD(bool, style.borderOn));
    bind.color(borderColor, FIELD(RgbaColor, style.borderColor));
    bind.number(borderWidth, FIELD(double, style.borderWidth));
    bind.flag(background, FIELD(bool, style.backgroundOn));
    bind.color(backgroundColor, FIELD(RgbaColor, style.backgroundColor));
    // The field holds a fraction and the box shows per cent: 0.85 is shown as 85, and 40 is stored
    // as 0.4.
    bind.scaled(opacity, FIELD(double, style.opacity), 100.0);
    auto* borderRow = new QHBoxLayout;
    borderRow->addWidget(borderColor);
    borderRow->addWidget(borderWidth, 1);
    // The check box takes the place of the row's label, so the switch stands directly before the
    // colour and width it governs.
    form->addRow(border, borderRow);
    form->addRow(background, backgroundColor);
    form->addRow(tr("Opacity"), opacity);
    return group;
}

void LayoutPropertiesPanel::buildDataPages()
{
    // Makes a binder for one page. The number must equal the position that addPage will give the
    // group, otherwise its loaders run for another element kind. Edits made on these pages count
    // as changes of content (true).
    auto binder = [this](int page) {
        return FieldBinder([this](bool c, const Write& w) { edit(c, w); },
                           [this, page](Load l) { onLoad(page, std::move(l)); }, true);
    };

    // 1: tomographic profile.
    {
        auto* group = new QGroupBox(tr("Tomographic profile"));
        auto* form = new QFormLayout(group);
        // The numbers are the stored view types. They don't follow the order of the list and have
        // gaps, so a new entry needs its own number, not its position.
        auto* view = comboOf({{tr("Velocity"), 5},
                              {tr("Velocity + rays"), 4},
                              {tr("Velocity + contour lines"), 2},
                              {tr("Velocity + filled contours"), 3},
                              {tr("Vertical gradient"), 7},
                              {tr("Vertical gradient + contours"), 8},
                              {tr("Vertical gradient + rays"), 9},
                              {tr("Laplacian gradient"), 13},
                              {tr("Laplacian gradient + contours"), 14},
                              {tr("Laplacian gradient + rays"), 15},
                              {tr("Normalized vertical gradient"), 10},
                              {tr("Normalized vertical gradient + contours"), 11},
                              {tr("Information density"), 16},
                              {tr("Information density + contours"), 17},
                              {tr("Attenuation"), 19},
                              {tr("Attenuation + contours"), 20},
                              {tr("Q factor"), 22},
                              {tr("Q factor + contours"), 23},
                              {tr("AI Filtered Model (Tarvik M3)"), 25},
                              {tr("AI Filtered Model + contours"), 26},
                              {tr("AI Difference Map"), 28},
                              {tr("AI Difference Map + contours"), 29}});
        view->setObjectName(QStringLiteral("profileView"));
        // The binder is a temporary; this works because the connection and the loader hold copies
        // of what they need. A view type missing from the list shows as the first entry.
        binder(1).choice(view, FIELD(int, binding.showType));
        form->addRow(tr("View"), view);
        form->addRow(hint(tr("The profile is captured with the same high-quality engine as the Screenshot: axes, "
                             "fonts and proportions match the main view. Title and color bar are separate "
                             "elements; adjust the axes appearance from the main profile view."),
                          true));
        addPage(group);
    }
    // 2: seismic traces.
    {
        auto* group = new QGroupBox(tr("Seismic traces"));
        auto* form = new QFormLayout(group);
        // Position and stored number differ here: the first entry stores 2, and the specific
        // dataset, stored as 0, stands third. An unknown mode falls back to the first position.
        auto* source = comboOf({{tr("First available dataset"), 2},
                                {tr("Current selection"), 1},
                                {tr("Specific dataset"), 0},
                                {tr("This page's shot (traces page)"), 3}});
        auto* dataset = intBox(1, 999);
        source->setObjectName(QStringLiteral("tracesSource"));
        dataset->setObjectName(QStringLiteral("tracesDataset"));
        auto bind = binder(2);
        bind.choice(source, FIELD(int, binding.selectMode));
        // Users count datasets from 1 and the element from 0, so the box's range of 1 to 999 is
        // stored as 0 to 998.
        bind.integer(dataset, FIELD(int, binding.datasetIndex), 1);
        // The number matters only for the specific dataset (stored value 0). The rule needs no
        // connection of its own, because a change of the source goes through edit(), which runs
        // all the rules again.
        enablers.push_back([source, dataset] { dataset->setEnabled(source->currentData().toInt() == 0); });
        form->addRow(tr("Data source"), source);
        form->addRow(tr("Dataset #"), dataset);
        addPage(group);
    }
    // 3: traveltime diagram.
    {
        auto* group = new QGroupBox(tr("Traveltime diagram"));
        auto* box = new QVBoxLayout(group);
        // This kind has nothing to set, so the page holds an explanation and registers no loader;
        // geometry and style still apply to it.
        box->addWidget(hint(tr("Shows the fit between measured and tomography-calculated traveltime curves "
                               "(dromochrones) of every picked shot in the current project."),
                            true));
        addPage(group);
    }
    // 4: colour bar.
    {
        auto* group = new QGroupBox(tr("Color bar"));
        auto* form = new QFormLayout(group);
        // Kept as a member and left empty here, because the names arrive later through
        // setPaletteNames.
        paletteBox = new QComboBox;
        auto* orientation = comboOf({{tr("Vertical"), 0}, {tr("Horizontal"), 1}});
        auto* inherit = new QCheckBox(tr("Range from palette"));
        auto* minimum = doubleBox(-1000000, 1000000, 2, QString());
        auto* maximum = doubleBox(-1000000, 1000000, 2, QString());
        auto* labels = intBox(2, 20);
        auto* title = new QLineEdit;
        title->setPlaceholderText(tr("e.g. Velocity [${units}/s]"));
        auto* font = new QFontComboBox;
        auto* size = intBox(4, 72, QStringLiteral(" pt"));
        paletteBox->setObjectName(QStringLiteral("barPalette"));
        orientation->setObjectName(QStringLiteral("barOrientation"));
        inherit->setObjectName(QStringLiteral("barInherit"));
        minimum->setObjectName(QStringLiteral("barMin"));
        maximum->setObjectName(QStringLiteral("barMax"));
        labels->setObjectName(QStringLiteral("barLabels"));
        title->setObjectName(QStringLiteral("barTitle"));
        font->setObjectName(QStringLiteral("barFont"));
        size->setObjectName(QStringLiteral("barSize"));
        auto bind = binder(4);
        // Bound by name and not by position, so a palette keeps its meaning when the list is
        // filled anew.
        bind.textChoice(paletteBox, FIELD(std::string, binding.paletteName));
        bind.choice(orientation, FIELD(int, binding.barOrientation));
        bind.flag(inherit, FIELD(bool, binding.colorbarInheritRange));
        bind.number(minimum, FIELD(double, binding.colorbarMin));
        bind.number(maximum, FIELD(double, binding.colorbarMax));
        bind.integer(labels, FIELD(int, binding.numLabels));
        // Title, font and size use the element's general `text` fields, the same ones that the
        // text, title block, legend and spread geometry pages edit. No separate field exists for a
        // bar title.
        bind.line(title, FIELD(std::string, text.content));
        bind.font(font, FIELD(std::string, text.fontFamily));
        // A scale of 1 serves only to join a whole-number box to a double field; a stored 9.5
        // shows as 10.
        bind.scaled(size, FIELD(double, text.fontSize), 1.0);
        // Limits can be typed only when the range isn't taken from the palette. Disabling leaves
        // the stored limits alone, so they are back when the box is unchecked.
        enablers.push_back([inherit, minimum, maximum] {
            minimum->setEnabled(!inherit->isChecked());
            maximum->setEnabled(!inherit->isChecked());
        });
        form->addRow(tr("Palette"), paletteBox);
        form->addRow(tr("Orientation"), orientation);
        form->addRow(QString(), inherit);
        form->addRow(tr("Minimum"), minimum);
        form->addRow(tr("Maximum"), maximum);
        form->addRow(tr("Labels"), labels);
        form->addRow(tr("Title"), title);
        form->addRow(tr("Title font"), font);
        form->addRow(tr("Title size"), size);
        // Pages 0 to 3 exist by now, so position 4 is the end of the stack and this does the same
        // as addPage.
        pages->insertWidget(4, group);
    }
    // 9 to 12 follow the content pages; they are built in buildContentPages.
}

void LayoutPropertiesPanel::buildContentPages()
{
    // The same helper as in buildDataPages: page number in, content edits out.
    auto binder = [this](int page) {
        return FieldBinder([this](bool c, const Write& w) { edit(c, w); },
                           [this, page](Load l) { onLoad(page, std::move(l)); }, true);
    };

    // 5: text.
    {
        auto* group = new QGroupBox(tr("Text"));
        auto* form = new QFormLayout(group);
        auto* content = new QPlainTextEdit;
        content->setMaximumHeight(90);
        auto* font = new QFontComboBox;
        // Takes one decimal, unlike the whole-number size boxes of the colour bar, legend and
        // spread geometry, so 10.5 pt can be set here.
        auto* size = doubleBox(4, 200, 1, QStringLiteral(" pt"));
        auto* bold = new QCheckBox(tr("Bold"));
        auto* italic = new QCheckBox(tr("Italic"));
        auto* color = new ColorButton;
        auto* align = comboOf({{tr("Left"), 0}, {tr("Center"), 1}, {tr("Right"), 2}});
        auto* wrap = new QCheckBox(tr("Word wrap"));
        content->setObjectName(QStringLiteral("textContent"));
        font->setObjectName(QStringLiteral("textFont"));
        size->setObjectName(QStringLiteral("textSize"));
        bold->setObjectName(QStringLiteral("textBold"));
        italic->setObjectName(QStringLiteral("textItalic"));
        color->setObjectName(QStringLiteral("textColor"));
        align->setObjectName(QStringLiteral("textAlign"));
        wrap->setObjectName(QStringLiteral("textWrap"));
        auto bind = binder(5);
        // Each keystroke is an edit of its own and sends both of the panel's signals.
        bind.plain(content, FIELD(std::string, text.content));
        bind.font(font, FIELD(std::string, text.fontFamily));
        bind.number(size, FIELD(double, text.fontSize));
        bind.flag(bold, FIELD(bool, text.bold));
        bind.flag(italic, FIELD(bool, text.italic));
        bind.color(color, FIELD(RgbaColor, text.color));
        bind.choice(align, FIELD(int, text.align));
        bind.flag(wrap, FIELD(bool, text.wordWrap));
        // Added without a label, so the editor takes the full width of the form.
        form->addRow(content);
        form->addRow(tr("Font"), font);
        form->addRow(tr("Size"), size);
        auto* styleRow = new QHBoxLayout;
        styleRow->addWidget(bold);
        styleRow->addWidget(italic);
        styleRow->addStretch(1);
        form->addRow(QString(), styleRow);
        form->addRow(tr("Color"), color);
        form->addRow(tr("Align"), align);
        form->addRow(QString(), wrap);
        form->addRow(hint(placeholderNote(), false));
        addPage(group);
    }
    // 6: title block.
    {
        auto* group = new QGroupBox(tr("Title block"));
        auto* box = new QVBoxLayout(group);
        auto* heading = new QLineEdit;
        heading->setPlaceholderText(tr("Heading (optional)"));
        // A member, because the loader, the two buttons and syncTitleBlockFields all work on this
        // table. It holds the rows as text only; the element's list is rebuilt from it.
        titleRows = new QTableWidget(0, 2);
        titleRows->setHorizontalHeaderLabels({tr("Label"), tr("Value")});
        titleRows->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        titleRows->horizontalHeader()->setStretchLastSection(true);
        titleRows->verticalHeader()->hide();
        titleRows->setMinimumHeight(140);
        auto* add = new QPushButton(tr("Add row"));
        auto* remove = new QPushButton(tr("Remove row"));
        auto* font = new QFontComboBox;
        auto* size = doubleBox(4, 72, 1, QStringLiteral(" pt"));
        auto* color = new ColorButton;
        heading->setObjectName(QStringLiteral("titleHeading"));
        titleRows->setObjectName(QStringLiteral("titleRows"));
        add->setObjectName(QStringLiteral("titleAddRow"));
        remove->setObjectName(QStringLiteral("titleRemoveRow"));
        font->setObjectName(QStringLiteral("titleFont"));
        size->setObjectName(QStringLiteral("titleSize"));
        color->setObjectName(QStringLiteral("titleColor"));
        auto bind = binder(6);
        bind.line(heading, FIELD(std::string, text.content));
        bind.font(font, FIELD(std::string, text.fontFamily));
        bind.number(size, FIELD(double, text.fontSize));
        bind.color(color, FIELD(RgbaColor, text.color));
        // A list of rows fits none of the binder's methods, so the table gets its own loader here
        // and its own way back through syncTitleBlockFields.
        onLoad(6, [this](const LayoutElement& e) {
            // The row count is set first, as the items below need existing rows; it also drops
            // surplus rows of the element shown before.
            titleRows->setRowCount(int(e.titleBlockFields.size()));
            for (int row = 0; row < int(e.titleBlockFields.size()); ++row) {
                // The table owns the new item and deletes the one it replaces.
                titleRows->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(e.titleBlockFields[row].label)));
                titleRows->setItem(row, 1,
                                   new QTableWidgetItem(QString::fromStdString(e.titleBlockFields[row].valueTemplate)));
            }
        });
        // Raised by setItem as well as by typing. Without the test, loading would write a
        // half-filled table back to the element after its first cell.
        connect(titleRows, &QTableWidget::cellChanged, this, [this] {
            if (!updating)
                syncTitleBlockFields();
        });
        connect(add, &QPushButton::clicked, this, [this] {
            if (updating || !shownElement())
                return;
            // Keeps the two setItem calls from syncing one by one, so the new row reaches the
            // element as a single edit.
            updating = true;
            const int row = titleRows->rowCount();
            titleRows->insertRow(row);
            titleRows->setItem(row, 0, new QTableWidgetItem(tr("Label")));
            titleRows->setItem(row, 1, new QTableWidgetItem(QString()));
            // Must be cleared before the sync, since edit() does nothing while the flag is set.
            updating = false;
            syncTitleBlockFields();
        });
        connect(remove, &QPushButton::clicked, this, [this] {
            // With no current cell the table reports row -1, and there is nothing to remove.
            if (updating || !shownElement() || titleRows->currentRow() < 0)
                return;
            titleRows->removeRow(titleRows->currentRow());
            // Removing a row doesn't raise cellChanged, so the element has to be brought up to
            // date by hand.
            syncTitleBlockFields();
        });
        box->addWidget(heading);
        box->addWidget(titleRows);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(add);
        buttons->addWidget(remove);
        buttons->addStretch(1);
        box->addLayout(buttons);
        auto* fontRow = new QHBoxLayout;
        fontRow->addWidget(new QLabel(tr("Font")));
        fontRow->addWidget(font);
        fontRow->addWidget(new QLabel(tr("Size")));
        fontRow->addWidget(size);
        fontRow->addWidget(new QLabel(tr("Color")));
        fontRow->addWidget(color);
        fontRow->addStretch(1);
        box->addLayout(fontRow);
        box->addWidget(hint(placeholderNote(), false));
        addPage(group);
    }
    // 7: image.
    {
        auto* group = new QGroupBox(tr("Image"));
        auto* box = new QVBoxLayout(group);
        auto* load = new QPushButton(tr("Load image..."));
        auto* remove = new QPushButton(tr("Remove image"));
        auto* keep = new QCheckBox(tr("Keep aspect ratio"));
        // A member because the loader, the remove button and loadImageFile all set its text.
        imageStatus = new QLabel(tr("No image loaded"));
        imageStatus->setWordWrap(true);
        imageStatus->setStyleSheet(QStringLiteral("color: gray; font-size: 11px;"));
        load->setObjectName(QStringLiteral("imageLoad"));
        remove->setObjectName(QStringLiteral("imageRemove"));
        keep->setObjectName(QStringLiteral("imageKeepAspect"));
        imageStatus->setObjectName(QStringLiteral("imageStatus"));
        binder(7).flag(keep, FIELD(bool, image.keepAspectRatio));
        // The presence of data decides the text, not the format, which stays behind when an image
        // is removed.
        onLoad(7, [this](const LayoutElement& e) {
            imageStatus->setText(e.image.base64.empty()
                                     ? tr("No image loaded")
                                     : tr("Embedded image (%1)").arg(QString::fromStdString(e.image.format)));
        });
        connect(load, &QPushButton::clicked, this, &LayoutPropertiesPanel::loadImage);
        connect(remove, &QPushButton::clicked, this, [this] {
            if (!shownElement())
                return;
            // Empties the data only; the format and the aspect setting keep their values.
            edit(true, [](LayoutElement& e) { e.image.base64.clear(); });
            // edit() doesn't run the loaders again, so the label is set here.
            imageStatus->setText(tr("No image loaded"));
        });
        box->addWidget(load);
        box->addWidget(remove);
        box->addWidget(keep);
        box->addWidget(imageStatus);
        box->addWidget(hint(tr("The image is embedded in the layout, so it travels with the project and the "
                               "template."),
                            false));
        addPage(group);
    }
    // 8: shape.
    {
        auto* group = new QGroupBox(tr("Shape"));
        auto* form = new QFormLayout(group);
        auto* kind = comboOf({{tr("Rectangle"), 0}, {tr("Ellipse"), 1}, {tr("Line"), 2}});
        auto* lineColor = new ColorButton;
        auto* lineWidth = doubleBox(0.1, 20, 1, QStringLiteral(" pt"), 0.1);
        auto* fill = new QCheckBox(tr("Fill"));
        auto* fillColor = new ColorButton;
        kind->setObjectName(QStringLiteral("shapeKind"));
        lineColor->setObjectName(QStringLiteral("shapeLineColor"));
        lineWidth->setObjectName(QStringLiteral("shapeLineWidth"));
        fill->setObjectName(QStringLiteral("shapeFill"));
        fillColor->setObjectName(QStringLiteral("shapeFillColor"));
        auto bind = binder(8);
        // A kind outside the three listed numbers shows as a rectangle, the first entry, and is
        // kept in the element until another is chosen.
        bind.choice(kind, FIELD(int, shape.kind));
        bind.color(lineColor, FIELD(RgbaColor, shape.lineColor));
        bind.number(lineWidth, FIELD(double, shape.lineWidth));
        bind.flag(fill, FIELD(bool, shape.fillOn));
        bind.color(fillColor, FIELD(RgbaColor, shape.fillColor));
        form->addRow(tr("Kind"), kind);
        form->addRow(tr("Line color"), lineColor);
        form->addRow(tr("Line width"), lineWidth);
        // As in the style group, the switch stands in for the row's label.
        form->addRow(fill, fillColor);
        addPage(group);
    }
    // 9: legend.
    {
        auto* group = new QGroupBox(tr("Legend"));
        auto* form = new QFormLayout(group);
        auto* title = new QLineEdit;
        title->setPlaceholderText(tr("e.g. Legend"));
        auto* geophones = new QCheckBox(tr("Geophones"));
        auto* shots = new QCheckBox(tr("Shots"));
        auto* refraction = new QCheckBox(tr("Refraction line"));
        auto* lithology = new QCheckBox(tr("Borehole lithologies"));
        auto* logs = new QCheckBox(tr("Borehole logs (SPT/CPT/Vs)"));
        auto* columns = intBox(1, 4);
        // Symbol size and row spacing are factors, from 0.5 to 3, and not lengths; 1.00 leaves the
        // base size as it is.
        auto* symbol = doubleBox(0.5, 3, 2, tr(" x"), 0.1);
        auto* spacing = doubleBox(0.5, 3, 2, tr(" x"), 0.1);
        auto* alignment = comboOf({{tr("Left"), 0}, {tr("Center"), 1}, {tr("Right"), 2}});
        auto* font = new QFontComboBox;
        auto* size = intBox(4, 36, QStringLiteral(" pt"));
        auto* color = new ColorButton;
        title->setObjectName(QStringLiteral("legendTitle"));
        geophones->setObjectName(QStringLiteral("legendGeophones"));
        shots->setObjectName(QStringLiteral("legendShots"));
        refraction->setObjectName(QStringLiteral("legendRefraction"));
        lithology->setObjectName(QStringLiteral("legendLithology"));
        logs->setObjectName(QStringLiteral("legendLogs"));
        columns->setObjectName(QStringLiteral("legendColumns"));
        symbol->setObjectName(QStringLiteral("legendSymbol"));
        spacing->setObjectName(QStringLiteral("legendSpacing"));
        alignment->setObjectName(QStringLiteral("legendAlignment"));
        font->setObjectName(QStringLiteral("legendFont"));
        size->setObjectName(QStringLiteral("legendSize"));
        color->setObjectName(QStringLiteral("legendColor"));
        auto bind = binder(9);
        bind.line(title, FIELD(std::string, text.content));
        bind.flag(geophones, FIELD(bool, legend.showGeophones));
        bind.flag(shots, FIELD(bool, legend.showShots));
        bind.flag(refraction, FIELD(bool, legend.showRefraction));
        bind.flag(lithology, FIELD(bool, legend.showBoreholeLithology));
        bind.flag(logs, FIELD(bool, legend.showBoreholeLogs));
        // No offset here: the box's 1 to 4 is stored as it stands.
        bind.integer(columns, FIELD(int, legend.columns));
        bind.number(symbol, FIELD(double, legend.symbolScale));
        bind.number(spacing, FIELD(double, legend.rowSpacing));
        // The 1 is a list position: an unknown alignment shows as centred, where the other lists
        // fall back to their first entry.
        bind.choice(alignment, FIELD(int, legend.titleAlignment), 1);
        bind.font(font, FIELD(std::string, text.fontFamily));
        // The element's size is a double that the text page can set with a decimal; here it is
        // shown rounded to whole points.
        bind.scaled(size, FIELD(double, text.fontSize), 1.0);
        bind.color(color, FIELD(RgbaColor, text.color));
        form->addRow(tr("Title"), title);
        form->addRow(QString(), geophones);
        form->addRow(QString(), shots);
        form->addRow(QString(), refraction);
        form->addRow(QString(), lithology);
        form->addRow(QString(), logs);
        form->addRow(tr("Columns"), columns);
        form->addRow(tr("Symbol size"), symbol);
        form->addRow(tr("Row spacing"), spacing);
        form->addRow(tr("Title alignment"), alignment);
        form->addRow(tr("Text font"), font);
        form->addRow(tr("Text size"), size);
        form->addRow(tr("Text color"), color);
        form->addRow(hint(tr("Lithology and log entries are collected from the boreholes of the current project, "
                             "so the legend updates when the layout is reused on another project."),
                          false));
        addPage(group);
    }
    // 10: spread geometry.
    {
        auto* group = new QGroupBox(tr("Spread geometry"));
        auto* form = new QFormLayout(group);
        auto* title = new QLineEdit;
        title->setPlaceholderText(tr("e.g. Spread geometry"));
        // Image is stored as 0 and table as 1; the rule further down takes any value other than 0
        // as the table.
        auto* display = comboOf({{tr("Image"), 0}, {tr("Table"), 1}});
        auto* geophones = new QCheckBox(tr("Geophones"));
        auto* shots = new QCheckBox(tr("Shots"));
        auto* axes = new QCheckBox(tr("Show axes"));
        auto* columns = intBox(1, 4);
        auto* split = new QCheckBox(tr("Split across pages if it doesn't fit"));
        split->setToolTip(
            tr("At export (PDF/PNG/SVG), repeat this page as many times as needed so every row is printed."));
        auto* font = new QFontComboBox;
        auto* size = intBox(4, 36, QStringLiteral(" pt"));
        auto* color = new ColorButton;
        title->setObjectName(QStringLiteral("geometryTitle"));
        display->setObjectName(QStringLiteral("geometryDisplay"));
        geophones->setObjectName(QStringLiteral("geometryGeophones"));
        shots->setObjectName(QStringLiteral("geometryShots"));
        axes->setObjectName(QStringLiteral("geometryAxes"));
        columns->setObjectName(QStringLiteral("geometryColumns"));
        split->setObjectName(QStringLiteral("geometrySplit"));
        font->setObjectName(QStringLiteral("geometryFont"));
        size->setObjectName(QStringLiteral("geometrySize"));
        color->setObjectName(QStringLiteral("geometryColor"));
        auto bind = binder(10);
        bind.line(title, FIELD(std::string, text.content));
        bind.choice(display, FIELD(int, geometry.displayMode));
        bind.flag(geophones, FIELD(bool, geometry.showGeophones));
        bind.flag(shots, FIELD(bool, geometry.showShots));
        bind.flag(axes, FIELD(bool, geometry.showAxes));
        bind.integer(columns, FIELD(int, geometry.columns));
        bind.flag(split, FIELD(bool, geometry.splitAcrossPages));
        bind.font(font, FIELD(std::string, text.fontFamily));
        bind.scaled(size, FIELD(double, text.fontSize), 1.0);
        bind.color(color, FIELD(RgbaColor, text.color));
        // Axes belong to the image, columns and splitting to the table, so switching the display
        // swaps which controls can be used. The fields of the disabled ones keep their values for
        // switching back.
        enablers.push_back([display, axes, columns, split] {
            const bool table = display->currentData().toInt() != 0;
            axes->setEnabled(!table);
            columns->setEnabled(table);
            split->setEnabled(table);
        });
        form->addRow(tr("Title"), title);
        form->addRow(tr("Display"), display);
        form->addRow(QString(), geophones);
        form->addRow(QString(), shots);
        form->addRow(QString(), axes);
        form->addRow(tr("Columns"), columns);
        form->addRow(QString(), split);
        form->addRow(tr("Text font"), font);
        form->addRow(tr("Text size"), size);
        form->addRow(tr("Text color"), color);
        form->addRow(hint(tr("Points are collected from the geophone sets and shots of the current project, so "
                             "the layout re-binds when reused on another project."),
                          false));
        addPage(group);
    }
    // 11: refraction profile.
    {
        auto* group = new QGroupBox(tr("Refraction profile"));
        auto* box = new QVBoxLayout(group);
        auto* proportional = new QCheckBox(tr("Proportional axes (1:1, no vertical exaggeration)"));
        auto* legend = new QCheckBox(tr("Show velocity legend"));
        auto* boreholes = new QCheckBox(tr("Show boreholes / vertical logs"));
        boreholes->setToolTip(tr("Overlays the project boreholes (stratigraphy, SPT/CPT/Vs logs) and their "
                                 "lithology legend, as on the tomographic section."));
        proportional->setObjectName(QStringLiteral("refractionProportional"));
        legend->setObjectName(QStringLiteral("refractionLegend"));
        boreholes->setObjectName(QStringLiteral("refractionBoreholes"));
        // Three independent switches and no rule between them, so this page needs no entry in
        // `enablers`.
        auto bind = binder(11);
        bind.flag(proportional, FIELD(bool, refractionProfile.proportionalAxes));
        bind.flag(legend, FIELD(bool, refractionProfile.showVelocityLegend));
        bind.flag(boreholes, FIELD(bool, refractionProfile.showBoreholes));
        box->addWidget(hint(tr("Shows the simple (non-tomographic) layered depth/velocity section from the current "
                               "project's refraction interpretation (Refraction Processing dialog)."),
                            true));
        box->addWidget(proportional);
        box->addWidget(legend);
        box->addWidget(boreholes);
        addPage(group);
    }
    // 12: refraction layer assignment.
    {
        auto* group = new QGroupBox(tr("Refraction layer assignment"));
        auto* box = new QVBoxLayout(group);
        // Like the traveltime page this one only explains; it must still be added, and added last,
        // to hold position 12.
        box->addWidget(hint(tr("Shows the picked first arrivals colored by the refraction layer they were assigned "
                               "to in the Refraction Processing dialog — a different diagram from the Traveltime "
                               "diagram above, which compares measured picks against the tomographic model."),
                            true));
        addPage(group);
    }
}

#undef FIELD

// Keeps the layout pointer and the id, not the element. The layout must therefore outlive its use
// here or be replaced by another call; null or an empty id clears the panel. No signal is sent.
void LayoutPropertiesPanel::setElement(PrintLayout* target, const QString& id)
{
    layout = target;
    shownId = id;
    loadElement();
}

// Searches all pages by id on each call, so the panel holds no element pointer that a change of
// the layout could leave dangling. Use the result at once and ask again after anything that may
// alter the layout. Null means no layout, no id or no element with that id.
LayoutElement* LayoutPropertiesPanel::shownElement() const
{
    if (!layout || shownId.isEmpty())
        return nullptr;
    const std::string id = shownId.toStdString();
    for (auto& page : layout->pages)
        for (auto& e : page.elements)
            if (e.id == id)
                return &e;
    return nullptr;
}

int LayoutPropertiesPanel::kindPage() const { return pages->currentIndex(); }

namespace {
int pageOfType(int type)
{
    // Indexed by element type and giving the stack position: type 1 goes to page 3 and type 2 to
    // page 2, so the two orders differ. A new type needs an entry here and a higher bound below;
    // until then it gets the empty page 0.
    static const int table[] = {1, 3, 2, 4, 6, 5, 7, 8, 9, 10, 11, 12};
    return type >= 0 && type < 12 ? table[type] : 0;
}
} // namespace

// Fills the widgets from the shown element, or disables them when there is none. The order counts:
// enable everything, load the values, then let the rules disable what doesn't apply.
void LayoutPropertiesPanel::loadElement()
{
    LayoutElement* e = shownElement();
    // Takes in every descendant, also on hidden pages, and so undoes whatever the rules disabled
    // for the element shown before.
    for (QWidget* w : findChildren<QWidget*>())
        w->setEnabled(e != nullptr);
    if (!e) {
        summary->setText(tr("No element selected"));
        pages->setCurrentIndex(0);
        return;
    }
    // From here to the reset below, the signals raised by filling the widgets are ignored by
    // edit() and by the title table.
    updating = true;
    summary->setText(QStringLiteral("%1  —  %2").arg(elementTypeName(e->type), shownId));
    const int page = pageOfType(e->type);
    pages->setCurrentIndex(page);
    // Runs the shared loaders (-1) and those of this page; widgets of other pages keep old values,
    // which do no harm as they aren't visible.
    for (const auto& [at, load] : loaders)
        if (at == -1 || at == page)
            load(*e);
    // The rules read the widgets and not the element, so they can run only after the loaders.
    updateEnabling();
    updating = false;
}

void LayoutPropertiesPanel::updateEnabling()
{
    // Without an element everything is disabled, and a rule could switch single controls on again.
    if (!shownElement())
        return;
    // Runs the rules of all pages, not just the visible one, so a rule must work from its own
    // widgets alone.
    for (const auto& rule : enablers)
        rule();
}

// Brings just position and size up to date after a change made outside the panel. The other
// widgets aren't touched, so text being typed keeps its cursor and selection.
void LayoutPropertiesPanel::refreshGeometry()
{
    LayoutElement* e = shownElement();
    if (!e)
        return;
    // Stops the boxes from writing their rounded values back over the exact ones.
    updating = true;
    const std::pair<const char*, double> values[] = {{"x", e->x}, {"y", e->y}, {"width", e->w}, {"height", e->h}};
    for (const auto& [name, value] : values)
        if (auto* box = findChild<QDoubleSpinBox*>(QLatin1String(name)))
            box->setValue(value);
    updating = false;
}

void LayoutPropertiesPanel::setPaletteNames(const QStringList& names)
{
    palettes = names;
    // Clearing and refilling the list changes its index several times; unguarded, each change
    // would write a palette into the shown element.
    updating = true;
    // Remembered by its data, because positions move with the new list: if B stood after A and the
    // new names are B and C, B is found again at position 1.
    const QString kept = paletteBox->count() > 0 ? paletteBox->currentData().toString() : QString();
    paletteBox->clear();
    paletteBox->addItem(tr("(project palette)"), QString());
    for (const QString& name : names)
        paletteBox->addItem(name, name);
    const int at = paletteBox->findData(kept);
    // If the old palette is gone, the first entry is shown, while the element keeps the name it
    // has stored.
    paletteBox->setCurrentIndex(at >= 0 ? at : 0);
    updating = false;
}

// Rebuilds the whole list from the table instead of changing one row, so adding, removing and
// typing all end in the same single edit.
void LayoutPropertiesPanel::syncTitleBlockFields()
{
    if (!shownElement())
        return;
    std::vector<TitleBlockField> fields;
    for (int row = 0; row < titleRows->rowCount(); ++row) {
        auto cell = [this, row](int column) {
            const QTableWidgetItem* item = titleRows->item(row, column);
            // A cell that was never given an item is null in the table and counts as empty text.
            return item ? item->text().toStdString() : std::string();
        };
        fields.push_back({cell(0), cell(1)});
    }
    // The list is complete before edit() is called, so the element never holds a part of it.
    edit(true, [&](LayoutElement& e) { e.titleBlockFields = fields; });
}

void LayoutPropertiesPanel::loadImage()
{
    if (!shownElement())
        return;
    const QString path = prompts().getOpenFileName(this, tr("Load image"), QString(),
                                                   tr("Images (*.png *.jpg *.jpeg *.bmp);;All files (*)"));
    // An empty path means that the dialog was cancelled.
    if (!path.isEmpty())
        loadImageFile(path);
}

// Needs a shown element, and reports whether an image was embedded. Apart from the file dialog it
// does all the work of loadImage, so it can be called with a path directly.
bool LayoutPropertiesPanel::loadImageFile(const QString& path)
{
    if (!shownElement())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString error;
    // The image goes into a scratch element first. If it is rejected, the shown element is
    // unchanged and no edit has been announced.
    LayoutElement trial;
    QSize size;
    // The size is checked before reading, so a huge file is never loaded whole.
    const bool ok = file.size() <= maxEmbeddedImageBytes
                        ? embedImage(trial, file.readAll(), path, &error, &size)
                        : (error = tooLargeImageText(), false);
    if (!ok) {
        prompts().warning(this, tr("Load image"), error);
        return false;
    }
    // Copies just these two fields, so the element keeps its own aspect setting instead of the
    // scratch element's default.
    edit(true, [&](LayoutElement& e) {
        e.image.base64 = trial.image.base64;
        e.image.format = trial.image.format;
    });
    // Set after the edit, with name and pixel size. Neither is stored in the element, so the next
    // load shows the shorter text with the format.
    imageStatus->setText(tr("%1 (%2×%3 px)").arg(QFileInfo(path).fileName()).arg(size.width()).arg(size.height()));
    return true;
}

} // namespace printlayout
