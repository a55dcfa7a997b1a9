/*
 * Builds one check box per picture and reports which are checked. All boxes start disabled and
 * unchecked, so the caller has to announce what is available before showing the dialog. Section
 * views are keyed by display mode in a map, which links the availability calls to the final list.
 */
#include "report_contents_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace {

// Sets both states together, so a disabled box is never left checked by this call. Calling it
// again with true checks a box the user had cleared.
void setAvailable(QCheckBox* box, bool available)
{
    box->setEnabled(available);
    box->setChecked(available);
}

} // namespace

ReportContentsDialog::ReportContentsDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Set images to be included in the document"));
    auto* layout = new QVBoxLayout(this);
    travelTimesBox = new QCheckBox(tr("Travel times"), this);
    tracesBox = new QCheckBox(tr("Traces"), this);
    layout->addWidget(travelTimesBox);
    layout->addWidget(tracesBox);
    // This order is the one on screen; the number is the display mode used as the key.
    const std::pair<int, QString> sections[] = {
        {5, tr("Profile")},
        {4, tr("Profile with rays")},
        {9, tr("Profile with rays + vertical gradient")},
        {15, tr("Profile with rays + laplacian gradient")},
        {7, tr("Profile with vertical gradient")},
        {13, tr("Profile with laplacian gradient")},
        {2, tr("Profile with isolines")},
        {3, tr("Profile with filled isolines")},
        {8, tr("Profile with isolines + vertical gradient")},
        {14, tr("Profile with isolines + laplacian gradient")},
    };
    for (const auto& [mode, label] : sections) {
        auto* box = new QCheckBox(label, this);
        sectionBoxes[mode] = box;
        layout->addWidget(box);
        setAvailable(box, false);
    }
    setAvailable(travelTimesBox, false);
    setAvailable(tracesBox, false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ReportContentsDialog::setTravelTimesAvailable(bool available) { setAvailable(travelTimesBox, available); }

void ReportContentsDialog::setTracesAvailable(bool available) { setAvailable(tracesBox, available); }

void ReportContentsDialog::setSectionAvailable(int displayMode, bool available)
{
    // Looked up with find, because operator[] would insert a null box for an unknown mode and
    // sections() would then dereference it.
    const auto it = sectionBoxes.find(displayMode);
    if (it != sectionBoxes.end())
        setAvailable(it->second, available);
}

bool ReportContentsDialog::travelTimes() const { return travelTimesBox->isChecked(); }

bool ReportContentsDialog::traces() const { return tracesBox->isChecked(); }

std::vector<int> ReportContentsDialog::sections() const
{
    std::vector<int> modes;
    // The map runs by ascending mode, not in screen order: with Profile (5) and isolines (2)
    // checked the result is 2, 5.
    for (const auto& [mode, box] : sectionBoxes)
        if (box->isChecked())
            modes.push_back(mode);
    return modes;
}
