/*
 * Fills the form with the splash picture and the version line, and shows licence texts on demand.
 * Both button slots only choose a title and a Qt resource path; showText reads the text and runs
 * the window.
 */
#include "dialogabout.h"

#include "ui_dialogabout.h"
#include "version_checker.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QVBoxLayout>

DialogAbout::DialogAbout(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::DialogAbout>())
{
    ui->setupUi(this);
    setWindowTitle(tr("About"));
    ui->label->setPixmap(QPixmap(QStringLiteral("://splash20270")));
    ui->versionLabel->setText(versionLine(QString::fromLatin1(quoveraVersionText), QString::fromLatin1(buildNumber),
                                          QString::fromLatin1(sourceRevision)));
}

// Defaulted here, where Ui::DialogAbout is a complete type, which unique_ptr needs to delete it.
DialogAbout::~DialogAbout() = default;

QString DialogAbout::versionLine(const QString& version, const QString& build, const QString& revision)
{
    QString line = tr("Version: %1").arg(version);
    // An unknown revision drops the build number too: "unknown" leaves "Version: 2.1", while build
    // 7 and revision abc give "Version: 2.1 (build 7, abc)".
    if (revision != QLatin1String("unknown"))
        line += tr(" (build %1, %2)").arg(build, revision);
    return line;
}

void DialogAbout::showText(const QString& title, const QString& resource)
{
    QFile file(resource);
    QString text;
    if (file.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(file.readAll());
    else
        text = tr("The text could not be found in this build.");

    // Lives on the stack: exec() blocks until it is closed, then its layout, view and buttons go
    // with it.
    QDialog window(this);
    window.setWindowTitle(title);
    window.resize(640, 480);
    auto* layout = new QVBoxLayout(&window);
    auto* view = new QPlainTextEdit(text, &window);
    view->setReadOnly(true);
    layout->addWidget(view);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &window);
    // Close has the reject role, so the box emits rejected.
    connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    layout->addWidget(buttons);
    window.exec();
}

void DialogAbout::on_pushButton_clicked()
{
    showText(tr("Quovera Licence"), QStringLiteral(":/licenses/quovera"));
}

void DialogAbout::on_pushButton_2_clicked()
{
    showText(tr("Open source license"), QStringLiteral(":/licenses/qtlgpl"));
}
