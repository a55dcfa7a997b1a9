/*
 * Offers the enabled shots in two lists, one for the direct and one for the reverse shot, and
 * stores the chosen shot indices when OK is pressed. The second constructor builds on the first
 * and then preselects a pair. The caller reads directIndex and reverseIndex after the dialog has
 * closed.
 */
#include "selectreciprocalshotdialog_6.h"

#include "refraction_data.h"
#include "tomodocument.h"
#include "viewoptionswidget.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

SelectReciprocalShotDialog_6::SelectReciprocalShotDialog_6(TomoDocument* doc, refractionDataStructure* data,
                                                           const QString& message, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Reciprocal shots"));
    resize(496, 203);
    auto* outer = new QVBoxLayout(this);
    auto* inner = new QVBoxLayout();
    msgLabel = new QLabel(message, this);
    msgLabel->setObjectName(QStringLiteral("msg_label"));
    directComboBox = new QComboBox(this);
    directComboBox->setObjectName(QStringLiteral("directComboBox"));
    directComboBox->setMinimumSize(460, 32);
    reverseComboBox = new QComboBox(this);
    reverseComboBox->setObjectName(QStringLiteral("reverseComboBox"));
    reverseComboBox->setMinimumSize(460, 32);
    inner->addWidget(msgLabel);
    inner->addWidget(new QLabel(tr("Direct shot"), this));
    inner->addWidget(directComboBox);
    inner->addWidget(new QLabel(tr("Reverse shot"), this));
    inner->addWidget(reverseComboBox);
    outer->addLayout(inner);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    outer->addWidget(buttons);
    // Connected before accept because Qt calls slots in connection order, so the indices are
    // stored by the time the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &SelectReciprocalShotDialog_6::on_buttonBox_accepted);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Without a document or a record both lists stay empty, and OK then yields -1 twice.
    if (doc && data) {
        // Only shots taken into the interpretation can serve as reciprocal
        // shots; each item carries its shot index.
        for (std::size_t k = 0; k < data->ttLayer.size(); ++k) {
            if (!data->ttLayer[k].enabled)
                continue;
            const QString text = refractionShotDescription(*doc, static_cast<int>(k));
            // List position and shot index differ once a shot is skipped: with shots 0 and 2
            // enabled, the second item carries 2.
            directComboBox->addItem(text, static_cast<int>(k));
            reverseComboBox->addItem(text, static_cast<int>(k));
        }
    }
}

SelectReciprocalShotDialog_6::SelectReciprocalShotDialog_6(TomoDocument* doc, refractionDataStructure* data,
                                                           const QString& message, int direct, int reverse,
                                                           QWidget* parent)
    : SelectReciprocalShotDialog_6(doc, data, message, parent)
{
    if (doc && data) {
        // Searches by shot index, not by list position. A shot that is not enabled gives -1, and
        // the list then stays on its first item.
        const int d = directComboBox->findData(direct);
        const int r = reverseComboBox->findData(reverse);
        if (d >= 0)
            directComboBox->setCurrentIndex(d);
        if (r >= 0)
            reverseComboBox->setCurrentIndex(r);
    }
}

SelectReciprocalShotDialog_6::~SelectReciprocalShotDialog_6() = default;

QString SelectReciprocalShotDialog_6::message() const { return msgLabel->text(); }

// Runs only on OK. After Cancel both indices keep their earlier values, initially 0, which is also
// a valid shot index, so the caller has to check the dialog result first.
void SelectReciprocalShotDialog_6::on_buttonBox_accepted()
{
    // An empty list has no current data, and converting that would give 0, the same as the first
    // shot; the test on the position returns -1 instead.
    directIndex = directComboBox->currentIndex() < 0 ? -1 : directComboBox->currentData().toInt();
    reverseIndex = reverseComboBox->currentIndex() < 0 ? -1 : reverseComboBox->currentData().toInt();
}
